#include "engine/platform/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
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
  struct Browser {
    pid_t pid;
    std::string url;
  };
  std::vector<Browser> running;
  // `tell`: a handler that failed is logged (not while the run ends).
  void Reap(bool tell) {
    std::vector<Browser> alive;
    for (Browser& b : running) {
      int status = 0;
      const pid_t done = waitpid(b.pid, &status, WNOHANG);
      if (done == 0) {
        alive.push_back(std::move(b));
      } else if (tell && done == b.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        Log::Warning("OpenURL (not opened): " + b.url + ": xdg-open failed" +
                     (WIFEXITED(status) ? " with exit code " + std::to_string(WEXITSTATUS(status)) : std::string()));
      }
    }
    running.swap(alive);
  }
  ~Launched() { Reap(false); }
};

void Launch(Run& run, const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In a browser the page opens in a new tab, cut off from ours (no opener);
  // a blocked tab gives nothing back.
  (void)run;
  const int opened = EM_ASM_INT({
    if (typeof window !== 'object' || typeof window.open !== 'function') return 0;  // no page (node)
    const tab = window.open(UTF8ToString($0), '_blank');
    if (tab) tab.opener = null;
    return tab ? 1 : 0;
  }, url.c_str());
  Log::Info((opened ? "OpenURL: " : "OpenURL (not opened): ") + url);
  return;
#endif
  Launched& launched = run.State<Launched>();
  launched.Reap(true);
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning("OpenURL (not opened): " + url + ": cannot start xdg-open: " + std::string(std::strerror(error)));
    return;
  }
  launched.running.push_back({pid, url});
  Log::Info("OpenURL: " + url);
}

#ifdef __EMSCRIPTEN__
// The page's own file `file`, as an absolute address; null without a page (under node).
EM_JS(char*, PageFileOrNull, (const char* file), {
  if (typeof document !== 'object' || !document.baseURI) return 0;
  return allocateUTF8(new URL(UTF8ToString(file), document.baseURI).href);
});
#endif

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

std::string Application::PageFileAddress(const std::string& file) {
#ifdef __EMSCRIPTEN__
  char* address = PageFileOrNull(file.c_str());
  std::string out = address ? address : "";
  std::free(address);
  return out;
#else
  (void)file;
  return {};
#endif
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
