#pragma once
// What the phone itself does during a game: the screen stays awake while the
// game's time runs (it may sleep under the pause panel, and once the scene
// ends), and a catch vibrates when the player's `vibrate` setting is on.

#include "engine/core/component.h"

namespace ravo_games {

class PhoneFeedback : public engine::Component {
 public:
  /// The length of the catch's vibration.
  static constexpr int kCatchVibrationMs = 400;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  /// Vibrates once when the setting is on (the bus's onCaugth calls it).
  void OnCaught();
};

}  // namespace ravo_games
