#pragma once
// The settings panel, reached from the menu and from the pause panel: sound
// on or off, music volume, look sensitivity, the frame-rate cap, left-handed
// controls, side steps, hints, sound cues, the testers' frame statistics, vibration on a catch and resetting the progress (after a confirmation). Every change is
// stored at once and takes effect in the scene.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_life.h"
#include "engine/ui/text.h"
#include "game/level/game_settings.h"

namespace ravo_games {
class UIManager;
}

namespace scenes {

class SettingsPanel : public engine::Component {
 public:
  static constexpr int kVolumeStep = 10;       ///< percent
  static constexpr int kSensitivityStep = 25;  ///< hundredths

  /// Runs after the panel hides itself.
  std::function<void()> onClose;
  engine::WeakRef<engine::Text> soundValue, musicValue, sensitivityValue, capValue, handedValue, statsValue, sideStepsValue, hintsValue, soundCuesValue,
      vibrateValue, status;
  /// The "reset progress?" question over the whole screen, hidden until asked, and its text.
  engine::WeakRef<engine::GameObject> confirmation;
  engine::WeakRef<engine::Text> question;
  /// What a confirmed reset does instead of resetting the store in place
  /// (during play: leave for the menu, which resets it); unset in the menu.
  std::function<void()> onResetProgress;

  /// The settings as shown, read from the store each time the panel opens.
  ravo_games::GameSettings settings;

  void OnEnable() override;
  /// Stores and applies `change` made to the shown settings.
  void Change(const std::function<void(ravo_games::GameSettings&)>& change);
  /// Stored level back to 0, through the level manager.
  void ResetProgress();
  void Close();
  void Refresh();
};

/// Builds the panel, inactive, under `parent` (a full-screen parent, e.g. the canvas).
engine::GameObject* BuildSettingsPanel(engine::Transform* parent, std::function<void()> onClose);

/// Adds a settings button to the pause panel after its continue and menu
/// buttons; it swaps the pause panel for the settings panel, and closing the
/// settings brings the pause panel back (time stays stopped throughout). A
/// reset confirmed there does what the pause panel's Menu button does.
void AddSettingsToPausePanel(ravo_games::UIManager& ui, engine::Transform* canvasRoot);
/// The settings applier (the stored settings put in force at start) and the
/// pause panel's settings button and panel.
void AddSettings(ravo_games::UIManager& ui, engine::Transform* canvasRoot);

}  // namespace scenes
