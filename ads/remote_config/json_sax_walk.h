#pragma once
// A walk over a JSON text that builds nothing: every event is accepted and the
// nesting depth is kept. The checks of the configuration text derive from it
// and override only the events they look at.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace AC {

class JsonSaxWalk : public nlohmann::json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

 protected:
  /// Objects and arrays open around the current event (1 inside the document's own).
  int depth() const { return depth_; }
  /// An object or array opens; false stops the walk.
  virtual bool Enter() {
    ++depth_;
    return true;
  }

 private:
  bool Leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

}  // namespace AC
