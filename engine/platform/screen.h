#pragma once
// The drawable surface of the run: its size in pixels and whether a graphics
// context exists. Without a window (headless host, tests) the size keeps its
// portrait default so layout and camera maths still work, and nothing is drawn.

#include <functional>
#include <vector>

namespace engine {

class Run;

struct ScreenState {
  int width = 720;    ///< pixels
  int height = 1280;  ///< pixels
  /// A GL context is current on this thread; renderers may draw.
  bool hasGraphics = false;
  /// Called (with the context still current) each time the host is about to
  /// destroy a context, so GPU caches can free their objects and start afresh
  /// with the next window.
  std::vector<std::function<void()>> onGraphicsLost;

  static ScreenState& Of(Run& run);
};

/// Class-wide access to the current run's screen.
struct Screen {
  static int width();
  static int height();
  static bool hasGraphics();
  /// Sets the size in pixels (the host on resize; tests for other shapes). [Limit: >= 1]
  static void SetSize(int width, int height);
};

}  // namespace engine
