#pragma once
// What the game asks of the application around it: opening a web page in the
// system's browser, and the frame rate the window host aims for.
//
// Pages open only in a windowed run (a headless run and a test have no one to
// show them to) and only when `openUrls` is left on (`--no-open-url` clears
// it); otherwise the address is logged and nothing starts. On the desktop the
// page goes to `xdg-open`, started directly with the address as its one
// argument (no shell sees it), and only http, https and file addresses pass.

#include <string>

namespace engine {

class Run;

struct ApplicationState {
  /// Open pages for real; false logs "OpenURL (not opened): <address>" instead.
  bool openUrls = true;
  /// Frames per second the window host aims for; 0 or less: as fast as the display goes.
  int targetFrameRate = 0;

  static ApplicationState& Of(Run& run);
};

/// Class-wide access in the style of the engine API.
struct Application {
  /// Opens `url` in the browser (a new tab on the web). Logs "OpenURL: <url>"
  /// when handed on, "OpenURL (not opened): <url>" when not (no browser to
  /// hand it to, a blocked tab, or a browser that failed; the last is told when
  /// it is noticed, at the next open). Returns at once.
  static void OpenURL(const std::string& url);
  /// On the web, the absolute address of `file` served beside the page (one of
  /// the page's own files); elsewhere "".
  static std::string PageFileAddress(const std::string& file);
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);
};

/// An address OpenURL passes on: http://, https:// or file:// followed by at
/// least one character, with no control characters or spaces.
bool IsOpenableUrl(const std::string& url);

/// How long the window host waits after a frame that took `frameSeconds` to keep
/// to `targetFrameRate`; 0 when it has no target or the frame was long enough.
double FramePauseSeconds(double frameSeconds, int targetFrameRate);

}  // namespace engine
