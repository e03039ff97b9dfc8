/*
 * Opens web addresses outside the game and holds the frame rate target, both per run through Run's
 * state. OpenURL checks the address first, then whether this run may open pages, and only then
 * launches: a new tab in a browser build, an xdg-open child process elsewhere. Child process ids
 * stay in the run's state until they are reaped.
 */
#include "engine/platform/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"

extern char** environ;

namespace engine {

namespace {

// Browsers started earlier; reaped without waiting at the next open and when
// the run ends, so none lingers as a zombie.
struct Launched {
  std::vector<pid_t> pids;
  void Reap() {
    std::vector<pid_t> alive;
    for (pid_t pid : pids) {
      int status = 0;
      // 0 means the child is still running. Its own id (just reaped) or -1 (nothing to wait for)
      // both drop it from the list.
      if (waitpid(pid, &status, WNOHANG) == 0) alive.push_back(pid);
    }
    pids.swap(alive);
  }
  ~Launched() { Reap(); }
};

void Launch(Run& run, const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In a browser the page opens in a new tab, cut off from ours.
  (void)run;
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  Log::Info("OpenURL: " + url);
  return;
#endif
  Launched& launched = run.State<Launched>();
  launched.Reap();
  std::string program = "xdg-open";
  // argv must end with a null pointer, and its strings must outlive the spawn call, which is why
  // the program name is a local string.
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno. Success says only that the
  // child was started, not that a page opened.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning("OpenURL: cannot start xdg-open: " + std::string(std::strerror(error)));
    return;
  }
  launched.pids.push_back(pid);
  Log::Info("OpenURL: " + url);
}

}  // namespace

ApplicationState& ApplicationState::Of(Run& run) { return run.State<ApplicationState>(); }

bool IsOpenableUrl(const std::string& url) {
  const std::string_view u(url);
  std::size_t prefix = 0;
  for (std::string_view scheme : {"http://", "https://", "file://"})
    if (u.substr(0, scheme.size()) == scheme) prefix = scheme.size();
  if (prefix == 0 || u.size() == prefix) return false;
  // Without the cast, bytes above 0x7f would be negative where char is signed, and UTF-8 text
  // would be refused as control characters.
  for (char c : u)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

void Application::OpenURL(const std::string& url) {
  Run& run = Run::Current();
  // Checked before the headless test, so a bad address gives the same warning in every kind of
  // run.
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL: refused \"" + url + "\"");
    return;
  }
  if (run.Settings().headless || !ApplicationState::Of(run).openUrls) {
    Log::Info("OpenURL (not opened): " + url);
    return;
  }
  Launch(run, url);
}

int Application::targetFrameRate() { return ApplicationState::Of(Run::Current()).targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) {
  ApplicationState::Of(Run::Current()).targetFrameRate = framesPerSecond;
}

double FramePauseSeconds(double frameSeconds, int targetFrameRate) {
  if (targetFrameRate <= 0) return 0;
  // At a target of 50 a frame has 0.02 s: one that took 0.005 s waits 0.015 s, and one that took
  // 0.03 s gives -0.01, returned as 0.
  const double pause = 1.0 / static_cast<double>(targetFrameRate) - frameSeconds;
  return pause > 0 ? pause : 0;
}

}  // namespace engine
