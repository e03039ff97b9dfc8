#pragma once
// Which of the display's frames run a game frame under a frame-rate cap, in a
// host whose frames the display hands out (the browser's requestAnimationFrame):
// the frames are due on a schedule of one every 1/cap s, and a display frame
// runs one when it comes no more than kEarlyMs before it is due (a frame a
// little early rather than a whole display frame late). A 60 fps cap then
// runs every frame of a 60 Hz display, every second one at 120 Hz, two of
// every three at 90 Hz, and 60 a second when display frames come unevenly
// (a browser without its own frame limit). A host that fell behind does not
// run a burst of frames to catch up, and a display a little faster than the
// cap (60.1 Hz) never has a frame skipped.

namespace engine {

class FramePacer {
 public:
  static constexpr double kEarlyMs = 4.0;

  /// Whether the display frame at `nowMs` runs a game frame under a cap of
  /// `framesPerSecond` (0 or less: every display frame does).
  bool Due(double nowMs, int framesPerSecond);

 private:
  double nextMs_ = 0;
  bool started_ = false;
};

}  // namespace engine
