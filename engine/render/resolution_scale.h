#pragma once
// How many of the screen's pixels the 3D scene is drawn at: the player's
// setting (the preference "resolutionScale", a percentage from 50 to 100, 100
// by default), lowered on its own while frames run long on a weak device when
// "resolutionAuto" is 1 (the default), and raised again once they are short.
// The renderer draws the scene that much smaller and stretches it over the
// screen; the interface is always drawn at the screen's full size.
//
// In a window a frame is long below 24 fps and short above 45. In a browser
// the page's frames come at the display's rate, and a phone wants every one
// of them: there the scale aims at the game's frame-rate cap (the display's
// 60 Hz without one). A mean frame over a tenth longer than the cap's is long;
// one within 3 % of it is short. A raise that drops back at once is tried
// again only after twice the wait, up to kMostRaiseWaits times as long, so
// that the picture does not swap sizes every few seconds.

#include <cstdint>

namespace engine {

class Run;

struct ResolutionScale {
  static constexpr float kLowest = 0.5f;
  static constexpr float kStep = 0.125f;
  static constexpr float kLongFrame = 1.0f / 24.0f;   ///< seconds: slower than this, draw fewer pixels
  static constexpr float kShortFrame = 1.0f / 45.0f;  ///< seconds: faster than this, draw more again
  static constexpr int kFramesBetweenChanges = 30;
  static constexpr int kFramesBeforeRaise = 4 * kFramesBetweenChanges;
  /// With an aim: a mean frame longer than kAimedLong / aim is long, one
  /// shorter than kAimedShort / aim is short.
  static constexpr float kAimedLong = 1.1f;
  static constexpr float kAimedShort = 1.03f;
  static constexpr int kMostRaiseWaits = 16;
  /// The display rate a page is paced at when the game has no cap.
  static constexpr int kPageDisplayRate = 60;
#ifdef __EMSCRIPTEN__
  static constexpr bool kPacedByThePage = true;
#else
  static constexpr bool kPacedByThePage = false;
#endif

  float setting = 1.0f;   ///< the player's choice, kLowest to 1
  bool automatic = true;  ///< follow the frame time below the setting
  float current = 1.0f;   ///< the scale the next frame is drawn at
  /// Frames a second the automatic scale keeps up with; 0: a window's
  /// thresholds (kLongFrame, kShortFrame).
  int aim = 0;

  /// Made on first use from the preferences.
  static ResolutionScale& Of(Run& run);
  ResolutionScale();

  /// What `aim` is for a game capped at `targetFrameRate` (0: no cap): in a
  /// page the cap, no faster than the display; in a window 0.
  static int AimFor(int targetFrameRate);

  /// Takes the host duration of a frame drawn; may change `current`.
  void Observe(float frameSeconds);

 private:
  float average_ = 0;  // smoothed frame time, seconds
  int sinceChange_ = 0;
  bool raised_ = false;  // the last change was a raise, not yet held for kFramesBeforeRaise frames
  int raiseWaits_ = 1;   // kFramesBeforeRaise times this before the next raise (with an aim)
};

}  // namespace engine
