/*
 * Writes a run's raw input to a line-based text file, reads such a file back under strict checks,
 * and feeds it into a later run. InputRecorder observes InputState and writes each event at once
 * under the current frame count, then closes the file with an end line, which the parser insists
 * on. InputPlayer applies the events that are due before each frame and supplies the recorded
 * frame time. Frame times are written only when they change, so recorder and player must start
 * from the same value, kHeadlessFrameSeconds. A prepared end line covers a process that dies in
 * the middle of a frame.
 */
#include "engine/platform/input_recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/run.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/screen.h"

// Present in sanitizer builds only: called when a sanitizer reports an error
// and ends the process.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace engine {

namespace {

// New recordings start with this line; the parser accepts both versions.
constexpr const char* kHead = "keyhouse replay 2";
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
// Used in both directions, by KeyName for writing and KeyNamed for reading. A key added to KeyCode
// but not here would be recorded as "None", which the parser refuses.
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

// Splits at runs of whitespace, so a name in a recording can never contain a space.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A whole decimal number from `min` to `max`, nothing else.
std::optional<long> WholeNumber(const std::string& text, long min, long max) {
  // Eleven characters are the length of "-2147483648", the longest value a pref can have. Forms
  // such as "+5", "1.0" or a lone "-" are refused.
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

// Reads a whole word as a finite float within the range. strtof stops quietly at the first
// character it cannot use, so the end pointer must reach the end of the text: "12px" fails.
std::optional<float> Number(const std::string& text, float min, float max) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  char* end = nullptr;
  // strtof sets errno on a range error but does not reset it on success, so an old value has to be
  // cleared first.
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < min || v > max) return std::nullopt;
  return v;
}

// Accepts 1 to 200 visible ASCII characters; a space (0x20) lies just below the range.
bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return !text.empty() && text.size() <= 200;
}

// Nine significant digits are enough to bring any finite float back unchanged, so a replay gets
// the very positions and times that were recorded.
std::string Fmt(float v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

// What a crash or a sanitizer report leaves behind: the open recording and the
// end line to close it with, kept ready so that nothing is formatted then.
int g_faultFd = -1;
// Large enough for the longest line: "end ", at most 20 characters of a 64-bit number, and "
// fault" with its newline make 31.
char g_faultLine[64] = {0};
std::size_t g_faultLength = 0;

// Runs inside signal handlers, so it may only use calls allowed there, such as write; no
// allocation and no formatting.
void CloseAtFault() {
  const int fd = g_faultFd;
  if (fd < 0) return;
  // Cleared before writing, so that a second fault or callback does not add a second end line.
  g_faultFd = -1;
  if (::write(fd, g_faultLine, g_faultLength) < 0) return;
}

// Restores the default action and raises the signal again, so the process still dies by that
// signal and whoever started it sees the true cause.
[[maybe_unused]] void OnFatalSignal(int signal) {  // not installed in a WebAssembly build
  CloseAtFault();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchForFaults() {
  // The handlers serve the whole process, so later recordings only need to change g_faultFd.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The weak symbol has a null address when no sanitizer is linked in, and this test then falls
  // through to the signals.
  if (__sanitizer_set_death_callback) {
    // The sanitizers own the fatal signals and end every report here.
    __sanitizer_set_death_callback(CloseAtFault);
    return;
  }
#if !defined(__EMSCRIPTEN__)
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnFatalSignal);
#endif
}

}  // namespace

const char* KeyName(KeyCode key) {
  for (const auto& k : kKeyNames)
    if (k.key == key) return k.name;
  return "None";
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last, short block makes read fail but still has a count above 0, so it is appended too;
  // the loop ends when nothing was read.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested after each block, so an oversized file is given up early and not loaded whole.
    if (text.size() > kMaxRecordingBytes) {
      error = "is larger than " + std::to_string(kMaxRecordingBytes) + " bytes; not a recording";
      return std::nullopt;
    }
  }
  // Tells a read error from the ordinary end of the file, which also ends the loop.
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return ParseRecording(text, error);
}

// Goes through the text line by line and returns a recording only if every line is valid and both
// a scene and an end line were found. Frame numbers may repeat but never fall, across events and
// dt lines alike; InputPlayer relies on this when it walks both lists with a simple index.
std::optional<Recording> ParseRecording(const std::string& text, std::string& error) {
  Recording r;
  if (text.rfind("keyhouse replay ", 0) != 0) {
    error = "is not a keyhouse recording (the first line must be \"" + std::string(kHead) + "\")";
    return std::nullopt;
  }
  bool ended = false;
  bool sawScene = false;
  bool pointerIds = true;
  long lastFrame = 0;
  std::size_t lineNo = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    ++lineNo;
    const std::size_t nl = text.find('\n', at);
    // Even a readable last line is refused without its newline, since "end 12" might be the start
    // of "end 120".
    if (nl == std::string::npos) {
      error = "is cut short in the middle of line " + std::to_string(lineNo);
      return std::nullopt;
    }
    std::string line = text.substr(at, nl - at);
    at = nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Fills in error with the line number and returns nullopt, so each check below can be a single
    // return.
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    if (line.find('\0') != std::string::npos) return bad("holds a NUL byte");
    if (lineNo == 1) {
      if (line != kHead && line != kHeadOnePointer)
        return bad("an unknown format or version \"" + line.substr(0, 60) + "\"");
      // Under version 1 a pointer line with a fifth word is refused, not read as an id.
      pointerIds = line == kHead;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (ended) return bad("text after the end line");
    const auto w = Words(line);
    if (w.empty()) continue;
    if (w[0] == "scene") {
      if (w.size() != 2 || !Printable(w[1])) return bad("\"scene\" needs one scene name");
      r.scene = w[1];
      sawScene = true;
    } else if (w[0] == "screen") {
      auto width = w.size() == 3 ? WholeNumber(w[1], 1, 16384) : std::nullopt;
      auto height = w.size() == 3 ? WholeNumber(w[2], 1, 16384) : std::nullopt;
      if (!width || !height) return bad("\"screen\" needs a width and a height from 1 to 16384 pixels");
      r.width = static_cast<int>(*width);
      r.height = static_cast<int>(*height);
    } else if (w[0] == "pref") {
      // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit long, and
      // the minus sign is applied only after the literal is read.
      auto value = w.size() == 3 ? WholeNumber(w[2], -2147483647L - 1, 2147483647L) : std::nullopt;
      if (!value || !Printable(w[1])) return bad("\"pref\" needs a key and a 32-bit whole number");
      r.prefs.emplace_back(w[1], static_cast<int>(*value));
    } else if (w[0] == "end") {
      auto frames = w.size() >= 2 && w.size() <= 3 ? WholeNumber(w[1], 0, kMaxRecordingFrames) : std::nullopt;
      if (!frames || (w.size() == 3 && w[2] != "fault")) return bad("\"end\" needs the number of frames run");
      // An event may carry the same number as the end line. It came after the last counted frame,
      // and the player stops before it would apply it.
      if (*frames < lastFrame) return bad("the end (" + w[1] + ") comes before the last event's frame");
      r.frames = *frames;
      r.fault = w.size() == 3;
      ended = true;
    } else {
      // Any other line must start with a frame number, followed by the kind of event.
      auto frame = WholeNumber(w[0], 0, kMaxRecordingFrames);
      if (!frame) return bad("expected a frame number, scene, screen, pref or end, found \"" + w[0].substr(0, 40) + "\"");
      if (*frame < lastFrame) return bad("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
      lastFrame = *frame;
      if (w.size() < 2) return bad("a frame number without an event");
      const std::string& kind = w[1];
      RecordedEvent e;
      e.frame = *frame;
      if (kind == "down" || kind == "up" || kind == "move") {
        // x y, then the pointer's id unless it is the mouse's (0)
        const bool sized = w.size() == 4 || (pointerIds && w.size() == 5);
        auto x = sized ? Number(w[2], -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
        auto y = sized ? Number(w[3], -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
        if (!x || !y) return bad("\"" + kind + "\" needs a position x y in pixels");
        // Five words get this far only in the current version; with four, the event keeps its
        // default pointer, the mouse.
        if (w.size() == 5) {
          auto id = WholeNumber(w[4], 0, kMaxPointerId);
          if (!id) return bad("\"" + kind + "\" names a pointer that is not a whole number from 0 to " +
                              std::to_string(kMaxPointerId));
          e.event.pointer = static_cast<PointerId>(*id);
        }
        e.event.kind = kind == "down" ? InputEvent::Kind::PointerDown
                       : kind == "up" ? InputEvent::Kind::PointerUp
                                      : InputEvent::Kind::PointerMove;
        e.event.position = Vec2(*x, *y);
        r.events.push_back(e);
      } else if (kind == "key-down" || kind == "key-up") {
        auto key = w.size() == 3 ? KeyNamed(w[2]) : std::nullopt;
        if (!key) return bad("\"" + kind + "\" needs a key name (W, A, S, D, Space, Up, Down, Left, Right, Escape, Return)");
        e.event.kind = kind == "key-down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.event.key = *key;
        r.events.push_back(e);
      } else if (kind == "release") {
        if (w.size() != 2) return bad("\"release\" takes nothing more");
        e.event.kind = InputEvent::Kind::ReleaseAll;
        r.events.push_back(e);
      } else if (kind == "dt") {
        auto seconds = w.size() == 3 ? Number(w[2], 0.0f, 1.0f) : std::nullopt;
        if (!seconds) return bad("\"dt\" needs a frame time from 0 to 1 second");
        r.frameTimes.emplace_back(*frame, *seconds);
      } else {
        return bad("an unknown event \"" + kind.substr(0, 40) + "\"");
      }
    }
  }
  // A recorder that was stopped without closing leaves no end line, so the number of frames to
  // play would be unknown.
  if (!ended) {
    error = "is cut short: it has no end line (" + std::to_string(r.events.size()) + " events read)";
    return std::nullopt;
  }
  if (!sawScene) {
    error = "names no start scene (a \"scene\" line)";
    return std::nullopt;
  }
  return r;
}

// InputRecorder ---------------------------------------------------------------

InputRecorder::~InputRecorder() { Finish(); }

// Opens the file, replacing what was there, and writes the head, the scene, the screen size and
// the prefs before it starts listening. The observer holds this recorder's address, so the
// recorder must stay in place until Finish.
bool InputRecorder::Start(Run& run, const std::string& path, const std::string& scene,
                          const std::vector<std::pair<std::string, int>>& prefs, std::string& error) {
  // Closes a recording still open, so that its end line is written before fd_ is reused.
  Finish();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  run_ = &run;
  // The player assumes this same time until the first dt line, so a run at the fixed step needs
  // none.
  lastSeconds_ = kHeadlessFrameSeconds;
  const auto& screen = ScreenState::Of(run);
  Write(std::string(kHead) + "\nscene " + scene + "\nscreen " + std::to_string(screen.width) + " " +
        std::to_string(screen.height) + "\n");
  for (const auto& [key, value] : prefs) Write("pref " + key + " " + std::to_string(value) + "\n");
  InputState::Of(run).SetObserver([this](const InputEvent& e) { Note(e); });
  g_faultFd = fd_;
  WatchForFaults();
  return true;
}

// Writes straight to the descriptor with no buffer in the process, so lines already written
// survive a crash. A write may take only part of the line, hence the loop, and an interrupted one
// is tried again.
void InputRecorder::Write(const std::string& line) {
  if (fd_ < 0) return;
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk: the recording ends here, the game goes on
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// At frame count 12 a mouse press at (100, 250.5) becomes "12 down 100 250.5"; the same press by
// pointer 3 ends in " 3".
void InputRecorder::Note(const InputEvent& e) {
  const std::string frame = std::to_string(run_->GetTime().frameCount);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerMove: {
      const char* kind = e.kind == InputEvent::Kind::PointerDown ? " down "
                         : e.kind == InputEvent::Kind::PointerUp ? " up "
                                                                 : " move ";
      const std::string pointer = e.pointer == kMousePointer ? "" : " " + std::to_string(e.pointer);
      Write(frame + kind + Fmt(e.position.x) + " " + Fmt(e.position.y) + pointer + "\n");
      break;
    }
    case InputEvent::Kind::KeyDown: Write(frame + " key-down " + KeyName(e.key) + "\n"); break;
    case InputEvent::Kind::KeyUp: Write(frame + " key-up " + KeyName(e.key) + "\n"); break;
    case InputEvent::Kind::ReleaseAll: Write(frame + " release\n"); break;
  }
}

// Prepares the fault line while formatting is still allowed. The coming frame is not counted yet,
// hence the + 1: at count 41 the line reads "end 42 fault", so a replay also runs the frame that
// failed.
bool InputRecorder::BeforeFrame(Run& run) {
  // Should this frame end in a fault, the recording holds it.
  const int n = std::snprintf(g_faultLine, sizeof g_faultLine, "end %lld fault\n",
                              static_cast<long long>(run.GetTime().frameCount + 1));
  g_faultLength = n > 0 ? static_cast<std::size_t>(n) : 0;
  return true;
}

// Writes a dt line only when the time differs from the last one: 1/60, 1/60, 1/30, 1/30 gives a
// single line, at the third frame. The comparison is exact because the replay has to use the very
// same value.
float InputRecorder::FrameSeconds(float measured) {
  if (run_ && measured != lastSeconds_) {
    Write(std::to_string(run_->GetTime().frameCount) + " dt " + Fmt(measured) + "\n");
    lastSeconds_ = measured;
  }
  return measured;
}

// May be called repeatedly; once the file is closed, further calls return at once.
void InputRecorder::Finish() {
  if (fd_ < 0) return;
  // Disarmed before the regular end line is written, because the parser refuses any event or end
  // line after the first end. It also keeps a later fault from writing to a closed or reused
  // descriptor.
  if (g_faultFd == fd_) g_faultFd = -1;
  if (run_) {
    if (Run::CurrentOrNull() == run_) InputState::Of(*run_).SetObserver({});
    Write("end " + std::to_string(run_->GetTime().frameCount) + "\n");
  }
  ::close(fd_);
  fd_ = -1;
  run_ = nullptr;
}

// InputPlayer -------------------------------------------------------------------

bool InputPlayer::BeforeFrame(Run& run) {
  // Matches the recorder's starting value, so the time is right even before the first dt line.
  if (frame_ == 0) seconds_ = kHeadlessFrameSeconds;
  const long now = static_cast<long>(run.GetTime().frameCount);
  // A recording of 3 frames plays at counts 0, 1 and 2 and stops the host at 3.
  if (now >= recording_.frames) return false;
  // Events go through Apply like live ones, so a recorder listening to this run notes them as
  // well. They are fed before the frame begins, in time for its fold.
  auto& input = InputState::Of(run);
  const auto& events = recording_.events;
  while (nextEvent_ < events.size() && events[nextEvent_].frame <= now) input.Apply(events[nextEvent_++].event);
  // If several times are due, the last one wins, and it holds until the next dt line.
  const auto& times = recording_.frameTimes;
  while (nextTime_ < times.size() && times[nextTime_].first <= now) seconds_ = times[nextTime_++].second;
  ++frame_;
  return true;
}

// The host's own measurement is ignored, so that the replay does not depend on the speed of the
// machine.
float InputPlayer::FrameSeconds(float) { return seconds_; }

// DriverChain -------------------------------------------------------------------

bool DriverChain::BeforeFrame(Run& run) {
  for (FrameDriver* d : drivers_)
    if (!d->BeforeFrame(run)) return false;
  return true;
}

// Each driver receives the time its predecessor returned, so the order matters: a recorder placed
// after a player notes the replayed time, one placed before it the measured time.
float DriverChain::FrameSeconds(float measured) {
  for (FrameDriver* d : drivers_) measured = d->FrameSeconds(measured);
  return measured;
}

}  // namespace engine
