#include "engine/platform/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/recording_format.h"
#include "engine/platform/screen.h"

// Present in sanitizer builds only: called when a sanitizer reports an error
// and ends the process.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace engine {

namespace {

// What a crash or a sanitizer report leaves behind: the open recording and the
// end line to close it with, kept ready so that nothing is formatted then.
int g_faultFd = -1;
char g_faultLine[64] = {0};
std::size_t g_faultLength = 0;

void CloseAtFault() {
  const int fd = g_faultFd;
  if (fd < 0) return;
  g_faultFd = -1;
  if (::write(fd, g_faultLine, g_faultLength) < 0) return;
}

[[maybe_unused]] void OnFatalSignal(int signal) {  // not installed in a WebAssembly build
  CloseAtFault();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchForFaults() {
  static bool installed = false;
  if (installed) return;
  installed = true;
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

InputRecorder::~InputRecorder() { Finish(); }

bool InputRecorder::Start(Run& run, const std::string& path, const std::string& scene,
                          const std::vector<std::pair<std::string, int>>& prefs, std::string& error) {
  Finish();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  run_ = &run;
  path_ = path;
  writeError_.clear();
  screenWritten_ = false;
  lastSeconds_ = kHeadlessFrameSeconds;
  Write(std::string(kRecordingHead) + "\nscene " + scene + "\n");
  for (const auto& [key, value] : prefs) Write("pref " + key + " " + std::to_string(value) + "\n");
  if (!writeError_.empty()) {
    error = writeError_;
    ::close(fd_);
    fd_ = -1;
    run_ = nullptr;
    return false;
  }
  InputState::Of(run).SetObserver([this](const InputEvent& e) { Note(e); });
  g_faultFd = fd_;
  WatchForFaults();
  return true;
}

void InputRecorder::Write(const std::string& line) {
  if (fd_ < 0 || !writeError_.empty()) return;
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A full disk: the recording ends here, the game goes on.
      writeError_ = n < 0 ? std::strerror(errno) : "nothing more could be written";
      Log::Error("Recording: " + path_ + " cannot be written (" + writeError_ + "); it is cut short here");
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The size the run's first frame has: the window's, once it is open.
void InputRecorder::WriteScreen() {
  if (screenWritten_ || !run_) return;
  screenWritten_ = true;
  const auto& screen = ScreenState::Of(*run_);
  Write("screen " + std::to_string(screen.width) + " " + std::to_string(screen.height) + "\n");
}

void InputRecorder::Note(const InputEvent& e) {
  WriteScreen();
  const std::string frame = std::to_string(run_->GetTime().frameCount);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerMove: {
      const char* kind = e.kind == InputEvent::Kind::PointerDown ? " down "
                         : e.kind == InputEvent::Kind::PointerUp ? " up "
                                                                 : " move ";
      const std::string pointer = e.pointer == kMousePointer ? "" : " " + std::to_string(e.pointer);
      Write(frame + kind + RecordingNumber(e.position.x) + " " + RecordingNumber(e.position.y) + pointer + "\n");
      break;
    }
    case InputEvent::Kind::KeyDown: Write(frame + " key-down " + KeyName(e.key) + "\n"); break;
    case InputEvent::Kind::KeyUp: Write(frame + " key-up " + KeyName(e.key) + "\n"); break;
    case InputEvent::Kind::ReleaseAll: Write(frame + " release\n"); break;
  }
}

bool InputRecorder::BeforeFrame(Run& run) {
  WriteScreen();
  // Should this frame end in a fault, the recording holds it.
  const int n = std::snprintf(g_faultLine, sizeof g_faultLine, "end %lld fault\n",
                              static_cast<long long>(run.GetTime().frameCount + 1));
  g_faultLength = n > 0 ? static_cast<std::size_t>(n) : 0;
  return true;
}

float InputRecorder::FrameSeconds(float measured) {
  if (run_ && measured != lastSeconds_) {
    Write(std::to_string(run_->GetTime().frameCount) + " dt " + RecordingNumber(measured) + "\n");
    lastSeconds_ = measured;
  }
  return measured;
}

bool InputRecorder::Finish() {
  if (fd_ < 0) return writeError_.empty();
  if (g_faultFd == fd_) g_faultFd = -1;
  if (run_) {
    if (Run::CurrentOrNull() == run_) InputState::Of(*run_).SetObserver({});
    WriteScreen();
    Write("end " + std::to_string(run_->GetTime().frameCount) + "\n");
  }
  if (::close(fd_) != 0 && writeError_.empty()) writeError_ = std::strerror(errno);
  fd_ = -1;
  run_ = nullptr;
  return writeError_.empty();
}

}  // namespace engine
