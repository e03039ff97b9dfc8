/*
 * Turns the text of a recording into a Recording in one forward pass, and holds the spellings of
 * keys and numbers that writer and reader share. ReadRecording loads the file and hands its text
 * to ParseRecording, which runs a RecordingParser over it. The parser cuts one line at a time and
 * lets its first word choose the step that checks and stores it. State kept between lines (the
 * last frame, the pointers held, whether the end was seen) refuses text whose lines are well
 * formed but do not fit together.
 */
#include "engine/platform/recording_format.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {

/// Version 1 knew one pointer only: its pointer lines name none, and read as the mouse's.
constexpr const char* kHeadOnePointer = "keyhouse replay 1";
/// [Limit: pointer ids] the largest pointer id a recording may name.
constexpr long kMaxPointerId = 1000000;
/// [Limit: pixels] a coordinate further off the screen than this is not a recording.
constexpr float kMaxCoordinate = 1.0e6f;

struct KeyNameEntry {
  KeyCode key;
  const char* name;
};
// KeyName and KeyNamed both go by this table: a new KeyCode without a row is written as "None",
// which does not read back.
constexpr KeyNameEntry kKeyNames[] = {
    {KeyCode::W, "W"},          {KeyCode::A, "A"},         {KeyCode::S, "S"},
    {KeyCode::D, "D"},          {KeyCode::Space, "Space"}, {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"}, {KeyCode::LeftArrow, "Left"}, {KeyCode::RightArrow, "Right"},
    {KeyCode::Escape, "Escape"}, {KeyCode::Return, "Return"},
};

std::optional<KeyCode> KeyNamed(const std::string& name) {
  for (const auto& k : kKeyNames)
    if (name == k.name) return k.key;
  return std::nullopt;
}

// Splits at runs of white space, so indentation and double blanks do not change the word count
// that the steps check.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A whole decimal number from `min` to `max`, nothing else.
std::optional<long> WholeNumber(const std::string& text, long min, long max) {
  // Eleven characters just fit -2147483648, the longest value a caller allows.
  if (text.empty() || text.size() > 11) return std::nullopt;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  long n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  if (text[0] == '-') n = -n;
  if (n < min || n > max) return std::nullopt;
  return n;
}

std::optional<float> Number(const std::string& text, float min, float max) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success; a value left by an
  // earlier call would refuse a good number.
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it cannot use, so "12px" fails the end test. NaN needs
  // isfinite, as it compares false with both bounds.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < min || v > max) return std::nullopt;
  return v;
}

bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return !text.empty() && text.size() <= 200;
}

// Reads a recording's text line by line; each kind of line is a step of its
// own, and the first fault ends the reading with the line that shows it.
class RecordingParser {
 public:
  explicit RecordingParser(const std::string& text) : text_(text) {}

  std::optional<Recording> Parse(std::string& error) {
    if (!HasHead()) return Fail(error, "is not a keyhouse recording (the first line must be \"" + std::string(kRecordingHead) + "\")");
    while (at_ < text_.size()) {
      // Every line needs its newline, the last one too: a final "end 60" without one could be what
      // is left of "end 600".
      if (!NextLine()) return Fail(error, "is cut short in the middle of line " + std::to_string(lineNo_));
      if (!ReadLine()) return Fail(error, "line " + std::to_string(lineNo_) + ": " + fault_);
    }
    if (!ended_) return Fail(error, "is cut short: it has no end line (" + std::to_string(r_.events.size()) + " events read)");
    if (!sawScene_) return Fail(error, "names no start scene (a \"scene\" line)");
    // A member is not moved from on its own, and a plain return would copy every event. The parser
    // is spent afterwards.
    return std::move(r_);
  }

 private:
  static std::optional<Recording> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
  }
  // A step returns this false to stop the reading, and Parse puts the line number before the
  // reason kept here.
  bool Bad(std::string why) {
    fault_ = std::move(why);
    return false;
  }

  // Tests the format's name only, so "keyhouse replay 3" gets past here and ReadFormat can report
  // the unknown version.
  bool HasHead() const { return text_.rfind("keyhouse replay ", 0) == 0; }

  bool NextLine() {
    ++lineNo_;
    const std::size_t nl = text_.find('\n', at_);
    if (nl == std::string::npos) return false;
    line_ = text_.substr(at_, nl - at_);
    at_ = nl + 1;
    // Drops the carriage return of a file saved with CRLF line ends, which would otherwise make
    // the first line differ from the known heads.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
  }

  bool ReadLine() {
    if (line_.find('\0') != std::string::npos) return Bad("holds a NUL byte");
    if (lineNo_ == 1) return ReadFormat();
    // Stands before the test of ended_, so blank lines and comments may follow the end line while
    // other text may not.
    if (line_.empty() || line_[0] == '#') return true;
    if (ended_) return Bad("text after the end line");
    w_ = Words(line_);
    if (w_.empty()) return true;
    if (w_[0] == "scene") return ReadScene();
    if (w_[0] == "screen") return ReadScreen();
    if (w_[0] == "pref") return ReadPref();
    if (w_[0] == "end") return ReadEnd();
    return ReadEvent();
  }

  bool ReadFormat() {
    if (line_ != kRecordingHead && line_ != kHeadOnePointer)
      return Bad("an unknown format or version \"" + EscapedForLine(line_) + "\"");
    pointerIds_ = line_ == kRecordingHead;
    return true;
  }

  bool ReadScene() {
    if (w_.size() != 2 || !Printable(w_[1])) return Bad("\"scene\" needs one scene name");
    r_.scene = w_[1];
    sawScene_ = true;
    return true;
  }

  bool ReadScreen() {
    // The word count is tested before a word is indexed; a wrong count and a bad number end in the
    // same message.
    auto width = w_.size() == 3 ? WholeNumber(w_[1], 1, 16384) : std::nullopt;
    auto height = w_.size() == 3 ? WholeNumber(w_[2], 1, 16384) : std::nullopt;
    if (!width || !height) return Bad("\"screen\" needs a width and a height from 1 to 16384 pixels");
    r_.width = static_cast<int>(*width);
    r_.height = static_cast<int>(*height);
    return true;
  }

  bool ReadPref() {
    // The lower bound is written as a subtraction because 2147483648 does not fit a 32-bit long
    // before the minus is applied.
    auto value = w_.size() == 3 ? WholeNumber(w_[2], -2147483647L - 1, 2147483647L) : std::nullopt;
    // value is tested first: it is set only when there are three words, so w_[1] exists by then.
    if (!value || !Printable(w_[1])) return Bad("\"pref\" needs a key and a 32-bit whole number");
    r_.prefs.emplace_back(w_[1], static_cast<int>(*value));
    return true;
  }

  bool ReadEnd() {
    auto frames = w_.size() >= 2 && w_.size() <= 3 ? WholeNumber(w_[1], 0, kMaxRecordingFrames) : std::nullopt;
    if (!frames || (w_.size() == 3 && w_[2] != "fault")) return Bad("\"end\" needs the number of frames run");
    // An end equal to the last frame is accepted, since events can still arrive after the last
    // frame has run, such as one at 600 before "end 600".
    if (*frames < lastFrame_) return Bad("the end (" + w_[1] + ") comes before the last event's frame");
    r_.frames = *frames;
    r_.fault = w_.size() == 3;
    ended_ = true;
    return true;
  }

  bool ReadEvent() {
    auto frame = WholeNumber(w_[0], 0, kMaxRecordingFrames);
    if (!frame) return Bad("expected a frame number, scene, screen, pref or end, found \"" + EscapedForLine(w_[0], 40) + "\"");
    // Equal frames pass, as one frame can have many events. InputPlayer relies on the order: it
    // stops at the first entry ahead of the current frame, so a misplaced one would hold back
    // those behind it.
    if (*frame < lastFrame_) return Bad("frame " + w_[0] + " comes after frame " + std::to_string(lastFrame_));
    lastFrame_ = *frame;
    if (w_.size() < 2) return Bad("a frame number without an event");
    // Starts from the defaults, so a pointer line without an id keeps kMousePointer and nothing
    // carries over from the previous event.
    event_ = RecordedEvent{};
    event_.frame = *frame;
    const std::string& kind = w_[1];
    if (kind == "down" || kind == "up" || kind == "move") return ReadPointer(kind);
    if (kind == "key-down" || kind == "key-up") return ReadKey(kind);
    if (kind == "release") return ReadRelease();
    if (kind == "dt") return ReadFrameTime();
    return Bad("an unknown event \"" + EscapedForLine(kind, 40) + "\"");
  }

  bool ReadPointer(const std::string& kind) {
    // x y, then the pointer's id unless it is the mouse's (0)
    const bool sized = w_.size() == 4 || (pointerIds_ && w_.size() == 5);
    auto x = sized ? Number(w_[2], -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
    auto y = sized ? Number(w_[3], -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
    if (!x || !y) return Bad("\"" + kind + "\" needs a position x y in pixels");
    // Five words get this far only when the head allows pointer ids; otherwise sized was false and
    // the line is already refused.
    if (w_.size() == 5) {
      auto id = WholeNumber(w_[4], 0, kMaxPointerId);
      if (!id) return Bad("\"" + kind + "\" names a pointer that is not a whole number from 0 to " + std::to_string(kMaxPointerId));
      event_.event.pointer = static_cast<PointerId>(*id);
    }
    event_.event.kind = kind == "down" ? InputEvent::Kind::PointerDown
                        : kind == "up" ? InputEvent::Kind::PointerUp
                                       : InputEvent::Kind::PointerMove;
    event_.event.position = Vec2(*x, *y);
    if (!CountHeld()) return false;
    r_.events.push_back(event_);
    return true;
  }

  // A phone follows ten fingers: a recording that holds more at once was not made by the game.
  bool CountHeld() {
    const PointerId id = event_.event.pointer;
    if (event_.event.kind == InputEvent::Kind::PointerUp) held_.erase(id);
    if (event_.event.kind != InputEvent::Kind::PointerDown) return true;
    // A set counts a repeated down of one pointer once. With ids 1 to 10 held, a down of 11 is
    // refused, but passes after any of them goes up.
    held_.insert(id);
    if (held_.size() > kMaxHeldPointers)
      return Bad(std::to_string(held_.size()) + " pointers held down at once; a phone follows at most " +
                 std::to_string(kMaxHeldPointers));
    return true;
  }

  bool ReadKey(const std::string& kind) {
    auto key = w_.size() == 3 ? KeyNamed(w_[2]) : std::nullopt;
    if (!key) return Bad("\"" + kind + "\" needs a key name (W, A, S, D, Space, Up, Down, Left, Right, Escape, Return)");
    event_.event.kind = kind == "key-down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event_.event.key = *key;
    r_.events.push_back(event_);
    return true;
  }

  bool ReadRelease() {
    if (w_.size() != 2) return Bad("\"release\" takes nothing more");
    event_.event.kind = InputEvent::Kind::ReleaseAll;
    // Without this, ten pointers down, a release and a down of another id would count as eleven.
    held_.clear();
    r_.events.push_back(event_);
    return true;
  }

  bool ReadFrameTime() {
    auto seconds = w_.size() == 3 ? Number(w_[2], 0.0f, 1.0f) : std::nullopt;
    if (!seconds) return Bad("\"dt\" needs a frame time from 0 to 1 second");
    // Frame times go to a list of their own, in frame order too, because ReadEvent checks the
    // frame of dt lines like that of events.
    r_.frameTimes.emplace_back(event_.frame, *seconds);
    return true;
  }

  // A reference, not a copy: the text must outlive the parser. ParseRecording builds and uses the
  // parser within one expression.
  const std::string& text_;
  std::size_t at_ = 0;
  std::size_t lineNo_ = 0;
  std::string line_;
  std::vector<std::string> w_;
  std::string fault_;
  Recording r_;
  RecordedEvent event_;
  std::set<PointerId> held_;
  bool ended_ = false;
  bool sawScene_ = false;
  bool pointerIds_ = true;
  long lastFrame_ = 0;
};

}  // namespace

const char* KeyName(KeyCode key) {
  for (const auto& k : kKeyNames)
    if (k.key == key) return k.name;
  return "None";
}

std::string RecordingNumber(float v) {
  char buffer[40];
  // Nine significant digits tell any two floats apart, and %g drops trailing zeros, so 640.5 stays
  // "640.5".
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

std::string EscapedForLine(const std::string& text, std::size_t max) {
  std::string out;
  // max counts bytes read, not characters written: an escaped byte takes four, so 40 bytes can
  // give 160 characters.
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped as well, so a quoted \x0a always stands for a byte and not for
    // those four characters in the text.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  std::error_code ec;
  // Checked before opening, since opening a named pipe could wait for a writer. A missing file
  // passes on to the open below, which reports why it failed.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    error = "is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last read usually comes up short and fails, yet gcount still tells what arrived: 100000
  // bytes come as 65536 and then 34464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested as the text grows, so an oversized file is dropped at most one buffer past the limit.
    if (text.size() > kMaxRecordingBytes) {
      error = "is larger than " + std::to_string(kMaxRecordingBytes) + " bytes; not a recording";
      return std::nullopt;
    }
  }
  // The loop ends alike at the end of the file and on a read error; only bad() tells them apart.
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return ParseRecording(text, error);
}

std::optional<Recording> ParseRecording(const std::string& text, std::string& error) {
  return RecordingParser(text).Parse(error);
}

}  // namespace engine
