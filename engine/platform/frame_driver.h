#pragma once
// Something that drives a host's frames from outside the game: a replay, a
// random tester. Before each frame it may feed input into the run, and it may
// choose the frame's time (a replay gives every frame the time it had when it
// was recorded, whatever the host measured).

namespace engine {

class Run;

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// Called before each frame begins; false stops the host before that frame.
  virtual bool BeforeFrame(Run& run) = 0;
  /// [Unit: seconds] the time the coming frame is given, from what the host
  /// measured (or, headless, its fixed step).
  virtual float FrameSeconds(float measured) { return measured; }
};

}  // namespace engine
