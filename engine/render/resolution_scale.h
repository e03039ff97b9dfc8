#pragma once
// How many of the screen's pixels the 3D scene is drawn at: the player's
// setting (the preference "resolutionScale", a percentage from 50 to 100, 100
// by default), lowered on its own while frames run long on a weak device when
// "resolutionAuto" is 1 (the default), and raised again once they are short.
// The renderer draws the scene that much smaller and stretches it over the
// screen; the interface is always drawn at the screen's full size.

#include <cstdint>

namespace engine {

class Run;

struct ResolutionScale {
  static constexpr float kLowest = 0.5f;
  static constexpr float kStep = 0.125f;
  static constexpr float kLongFrame = 1.0f / 24.0f;   ///< seconds: slower than this, draw fewer pixels
  static constexpr float kShortFrame = 1.0f / 45.0f;  ///< seconds: faster than this, draw more again
  static constexpr int kFramesBetweenChanges = 30;

  float setting = 1.0f;   ///< the player's choice, kLowest to 1
  bool automatic = true;  ///< follow the frame time below the setting
  float current = 1.0f;   ///< the scale the next frame is drawn at

  /// Made on first use from the preferences.
  static ResolutionScale& Of(Run& run);
  ResolutionScale();

  /// Takes the host duration of a frame drawn; may change `current`.
  void Observe(float frameSeconds);

 private:
  float average_ = 0;  // smoothed frame time, seconds
  int sinceChange_ = 0;
};

}  // namespace engine
