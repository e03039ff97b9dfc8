#pragma once
// The player's settings: sound, music volume, look sensitivity, frame-rate cap,
// left-handed controls and vibration, stored as integers under the keys of
// preference_keys.h, and how they take effect in a scene.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/framework/int_setting.h"

namespace ravo_games {

class SoundManager;

struct GameSettings {
  bool soundOn = true;
  int musicVolume = 80;       ///< percent, 0..100
  int lookSensitivity = 100;  ///< hundredths of the tuned turn rates, 25..300
  int frameRateCap = 60;      ///< 30 or 60 frames a second
  bool leftHanded = false;    ///< the joysticks swap sides
  bool showStats = false;     ///< the frame-statistics overlay, for testers
  bool sideSteps = false;     ///< the walking stick's sideways axis and A/D step sideways
  bool hints = false;         ///< a hint button after a while without a new key
  bool soundCues = false;     ///< sounds also shown as marks at the screen's edge
  bool vibrate = false;       ///< a catch vibrates; by default on where the device can

  /// The stored settings; a value out of range reads as its default, with one log line.
  static GameSettings Load();
  /// Stores every setting (each clamped to its range; a cap other than 30 stores 60).
  void Save() const;

  bool operator==(const GameSettings&) const = default;
};

/// The `vibrate` setting: its default is on where the device can vibrate.
Utils::IntSetting VibrateSetting();

/// Applies `settings` to the current scene: the frame-rate cap, the sound
/// manager's sources, the on-screen joysticks' sides (what the scene has) and
/// the frame-statistics overlay.
void ApplySettings(const GameSettings& settings);
/// Sound off silences the three sources; otherwise the player's and the
/// enemy's play at full volume and the surroundings' (the music) at musicVolume.
void ApplySound(const GameSettings& settings, SoundManager& sound);
/// Puts child 0 of `controllerPanel` (the movement joystick) on the left and
/// child 1 on the right, or the other way round when `leftHanded`.
void PlaceJoysticks(engine::GameObject& controllerPanel, bool leftHanded);

/// Applies the stored settings when its scene starts.
class SettingsApplier : public engine::Component {
 public:
  void Start() override;
};

}  // namespace ravo_games
