#include "ads/remote_config/json_text_check.h"

#include "ads/remote_config/json_sax_walk.h"

namespace AC {

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ...".
std::string WithoutLibraryTag(std::string message) {
  if (message.rfind("[json.exception.", 0) == 0)
    if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
  return message;
}

namespace {

// Walks the text once without building anything: refuses deep nesting before
// the parser builds a value for it, and keeps the parser's complaint.
class ShapeCheck : public JsonSaxWalk {
 public:
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
    error = WithoutLibraryTag(e.what());
    return false;
  }

  std::string error;

 private:
  bool Enter() override {
    if (JsonSaxWalk::Enter() && depth() <= kMaxJsonDepth) return true;
    error = "objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
};

}  // namespace

bool CheckJsonText(std::string_view text, std::string& error) {
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1f && static_cast<unsigned char>(text[1]) == 0x8b) {
    error = "the body is gzip-compressed data, not JSON (sent without a Content-Encoding header?)";
    return false;
  }
  // The parser takes a NUL byte for the end of the text and would ignore what
  // follows; JSON has no place for one.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    error = "a NUL byte at offset " + std::to_string(nul) + "; a JSON document holds none";
    return false;
  }
  ShapeCheck check;
  if (nlohmann::json::sax_parse(text, &check)) return true;
  error = check.error.empty() ? "not a JSON document" : check.error;
  return false;
}

}  // namespace AC
