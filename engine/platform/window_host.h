#pragma once
// The window host: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3
// core only when ES cannot be had), real frame times clamped to 1/3 s, pointer
// and keys fed into InputState, focus loss and minimising passed on as the
// application's pause state. Closing the window ends the run.

#include <memory>
#include <string>

#include "engine/core/run.h"
#include "engine/platform/frame_driver.h"

namespace engine {

struct WindowSettings {
  int width = 720;    ///< pixels; portrait by default
  int height = 1280;  ///< pixels
  std::string title = "Keyhouse";
  /// When set, the last frame drawn is written here as a PNG before the host returns.
  std::string screenshotPath;
  /// Stop after this many frames (0: until the window is closed or the run quits).
  long frames = 0;
  /// Show the window (tests and benchmarks under a virtual display may hide it).
  bool visible = true;
  /// Wait for the display's refresh between frames.
  bool vsync = true;
  /// Feeds input before each frame and may stop the host or choose each
  /// frame's time (not owned; null: none).
  FrameDriver* driver = nullptr;
};

/// The longest frame the host reports, in seconds; a hitch (a breakpoint, a
/// dragged window) is not passed on as one huge step.
inline constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

/// One window over a run, stepped frame by frame (RunWindowed loops it; a
/// benchmark times single frames).
class WindowHost {
 public:
  explicit WindowHost(Run& run);
  /// Closes the window if still open.
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  /// Opens the window and its context; false (the reason logged) when it cannot.
  bool Open(const WindowSettings& settings);
  /// Handles pending events, runs one frame of the run and presents it. False,
  /// without running a frame, once the window was closed or the run has quit.
  bool Frame();
  /// Writes the screenshot when one was asked for, frees GPU caches, closes.
  void Close();
  long framesRun() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Opens the window, runs frames until it closes, the run quits, a stop signal
/// arrives or `frames` have run, then closes it. Returns 0, or 1 when no window
/// or GL context could be made (the reason is logged).
int RunWindowed(Run& run, const WindowSettings& settings);

/// Frame time the host passes on for a measured `seconds`.
inline float ClampFrameSeconds(float seconds) {
  return seconds < 0 ? 0 : (seconds > kMaxFrameSeconds ? kMaxFrameSeconds : seconds);
}

}  // namespace engine
