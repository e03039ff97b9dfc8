#pragma once
// The drawable surface of the run: its size in pixels, the safe area inside it
// (what notches, rounded corners and system bars leave free; the whole screen
// where there are none) and whether a graphics context exists. Without a
// window (headless host, tests) the size keeps its portrait default so layout
// and camera maths still work, and nothing is drawn.

#include <functional>
#include <vector>

namespace engine {

class Run;

/// A rectangle of the screen in pixels, origin bottom-left, y up.
struct ScreenArea {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct ScreenState {
  int width = 720;    ///< pixels
  int height = 1280;  ///< pixels
  /// What the safe area leaves off each edge, in pixels (the browser's
  /// safe-area insets on the web; none on the desktop).
  float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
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
  /// The safe area in pixels, origin bottom-left: the screen less its insets,
  /// each inset capped so that at least half the screen stays.
  static ScreenArea safeArea();
  /// Sets the size in pixels (the host on resize; tests for other shapes). [Limit: >= 1]
  static void SetSize(int width, int height);
  /// Sets the insets in pixels (the host as the screen turns; tests for phones
  /// with notches). Negative values count as 0.
  static void SetSafeInsets(float left, float right, float top, float bottom);
};

}  // namespace engine
