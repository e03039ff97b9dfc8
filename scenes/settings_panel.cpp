/*
 * Builds the settings panel and carries out its taps. A tap on a row goes to Change, which edits
 * the panel's copy of the settings, stores it, applies it, passes it on to the live objects it
 * finds and then redraws the values. Reset asks first, and then either hands over to
 * onResetProgress or resets the progression itself. AddSettingsToPausePanel wires the panel to a
 * level's pause panel, so that one is hidden while the other shows.
 */
#include "scenes/settings_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/check.h"
#include "engine/core/run.h"
#include "engine/ui/ui_factory.h"
#include "game/level/level_manager.h"
#include "game/level/phone_feedback.h"
#include "game/level/ui_manager.h"
#include "game/player/character_controller.h"
#include "game/level/hint_giver.h"
#include "game/player/mobile_controller.h"
#include "scenes/menu_style.h"
#include "scenes/sound_cues.h"
#include "scenes/prefabs/mobile_controls_prefab.h"

namespace scenes {

namespace {

using engine::Vec2;
using ravo_games::GameSettings;

// A label 300 wide at -130 ends at 20 and a button 220 wide at 175 starts at 65, so the two
// columns keep 45 apart.
constexpr float kLabelX = -130, kControlX = 175;
// Row buttons are 66 high, which leaves a gap of 10 between rows.
constexpr float kRowStep = 76;  // canvas units between two rows

constexpr const char* kResetQuestion = "Start again from the first level?";
// During play a reset cannot keep the level running: it ends the game, as the
// pause panel's Menu does.
constexpr const char* kResetLeavesQuestion =
    "Start again from the first level?\nThis game ends here and the menu opens.";

std::string OnOff(bool on) { return on ? "On" : "Off"; }

// Shows hundredths as a decimal: 105 gives "1.05", where the padding keeps the zero. The value
// must not be negative, or the remainder would print a minus sign of its own.
std::string Sensitivity(int hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

// A row's label, left-aligned on the card.
void RowLabel(engine::Transform* card, const std::string& name, const std::string& text, float y) {
  style::Label(card, name + "Label", text, Vec2(kLabelX, y), Vec2(300, 80), 32, style::kBody,
               engine::TextAnchor::MiddleLeft);
}

// A button showing the value; a tap changes it.
engine::Text* ToggleRow(engine::Transform* card, const std::string& name, const std::string& text, float y,
                        std::function<void()> onTap) {
  RowLabel(card, name, text, y);
  // The caption starts empty; the caller keeps the returned text, and Refresh writes the value
  // into it.
  auto* button = style::MenuButton(card, name + "Button", "", Vec2(kControlX, y), Vec2(220, 66));
  button->onClick.AddListener(std::move(onTap));
  return style::ButtonLabel(button);
}

// "-" value "+".
engine::Text* StepperRow(engine::Transform* card, const std::string& name, const std::string& text, float y,
                         std::function<void()> onLess, std::function<void()> onMore) {
  RowLabel(card, name, text, y);
  // The outer button ends at 175 + 80 + 33 = 288, inside the card's half width of 330.
  style::MenuButton(card, name + "Less", "\xe2\x80\x93", Vec2(kControlX - 80, y), Vec2(66, 66))
      ->onClick.AddListener(std::move(onLess));
  style::MenuButton(card, name + "More", "+", Vec2(kControlX + 80, y), Vec2(66, 66))
      ->onClick.AddListener(std::move(onMore));
  return style::Label(card, name + "Value", "", Vec2(kControlX, y), Vec2(96, 72), 32, style::kTitle);
}

}  // namespace

void SettingsPanel::OnEnable() {
  // Read from the store each time the panel is shown, so a change made elsewhere since the last
  // time is picked up.
  settings = GameSettings::Load();
  // A question left open or a message from the last visit must not greet the player again.
  if (auto* c = confirmation.Get()) c->SetActive(false);
  if (auto* s = status.Get()) s->text.clear();
  Refresh();
}

void SettingsPanel::Change(const std::function<void(GameSettings&)>& change) {
  // Works on the panel's own copy, and may leave a value out of range until the reload below.
  change(settings);
  settings.Save();
  settings = GameSettings::Load();  // what the store kept, clamped
  ravo_games::ApplySettings(settings);
  // The player reads its sensitivity when it wakes; a change from the pause
  // panel must reach the body already walking.
  if (auto* player = engine::FindObjectOfType<ravo_games::CharacterController>()) {
    // The setting is kept in hundredths and the player takes a factor, so 125 becomes 1.25.
    player->lookSensitivity = static_cast<float>(settings.lookSensitivity) / 100.0f;
    player->sideSteps = settings.sideSteps;
  }
  // Hints and sound cues each keep their own switch, so the new value is copied to them; in a
  // scene without them there is nothing to update.
  if (auto* hints = engine::FindObjectOfType<ravo_games::HintGiver>()) hints->on = settings.hints;
  if (auto* cues = engine::FindObjectOfType<SoundCues>()) cues->on = settings.soundCues;
  // A and D go to the walking stick with side steps, to the turning one without.
  if (auto* sticks = engine::FindObjectOfType<ravo_games::MobileController>()) {
    // The cast gives null for an empty reference or another kind of stick. The keys are bound only
    // when both sticks are found, since the binding takes them as a pair.
    auto* walk = dynamic_cast<GameJoystick*>(sticks->MovmentJoystick.Get());
    auto* turn = dynamic_cast<GameJoystick*>(sticks->RotateJoystick.Get());
    if (walk && turn) BindStickKeys({walk, turn}, settings.sideSteps);
  }
  // Redraws from the reloaded settings, so a step beyond a limit shows the value that was really
  // kept.
  Refresh();
}

void SettingsPanel::ResetProgress() {
  // The question goes first, on both paths, since the panel may stay open behind it.
  if (auto* c = confirmation.Get()) c->SetActive(false);
  if (onResetProgress) {
    // During play the reset leaves the level: the settings go without
    // bringing the pause panel back.
    gameObject()->SetActive(false);
    onResetProgress();
    // The callback takes over here: neither the level manager nor the status line below is
    // touched.
    return;
  }
  if (auto* levels = engine::FindObjectOfType<ravo_games::LevelManager>()) {
    levels->ResetProgression();
  } else {
    // The menu has no level manager; a bare one, never woken, resets the store alike.
    auto* holder = engine::GameObject::Create("ResetProgression");
    // Switched off before the component is added, as the other order would let the manager wake.
    holder->SetActive(false);
    holder->AddComponent<ravo_games::LevelManager>()->ResetProgression();
    engine::Destroy(holder);
  }
  if (auto* s = status.Get()) s->text = "Progress reset: the next game starts at the first level.";
}

void SettingsPanel::Close() {
  // Hidden before the callback runs, so whatever onClose brings back does not appear beneath an
  // open settings panel. Without a callback the panel simply closes.
  gameObject()->SetActive(false);
  if (onClose) onClose();
}

// Only writes captions and never changes a setting. Each reference is checked, so a missing widget
// is skipped and the others are still filled.
void SettingsPanel::Refresh() {
  if (auto* t = soundValue.Get()) t->text = OnOff(settings.soundOn);
  if (auto* t = musicValue.Get()) t->text = std::to_string(settings.musicVolume);
  if (auto* t = sensitivityValue.Get()) t->text = Sensitivity(settings.lookSensitivity);
  if (auto* t = capValue.Get()) t->text = std::to_string(settings.frameRateCap) + " fps";
  if (auto* t = handedValue.Get()) t->text = OnOff(settings.leftHanded);
  if (auto* t = statsValue.Get()) t->text = OnOff(settings.showStats);
  if (auto* t = sideStepsValue.Get()) t->text = OnOff(settings.sideSteps);
  if (auto* t = hintsValue.Get()) t->text = OnOff(settings.hints);
  if (auto* t = soundCuesValue.Get()) t->text = OnOff(settings.soundCues);
  if (auto* t = vibrateValue.Get()) t->text = OnOff(settings.vibrate);
}

engine::GameObject* BuildSettingsPanel(engine::Transform* parent, std::function<void()> onClose) {
  // Holds back the waking of the components until the fields below are set.
  engine::Construction batch;
  auto* screen = style::Screen(parent, "SettingsPanel", engine::Color(0, 0, 0, 0.72f), false);
  // The row and button callbacks keep this plain pointer; they belong to buttons under the same
  // screen, so they do not outlive the panel by themselves.
  auto* panel = screen->AddComponent<SettingsPanel>();
  panel->onClose = std::move(onClose);
  auto* cardImage = style::Card(screen->transform(), "SettingsCard", Vec2(0, 0), Vec2(660, 1160));
  cardImage->rectTransform()->shrinkToFit = true;  // on a landscape screen, fitted to the height
  engine::Transform* card = cardImage->transform();
  style::Label(card, "SettingsTitle", "Settings", Vec2(0, 500), Vec2(600, 90), 56, style::kTitle);
  // One row under the other, from the top.
  int row = 0;
  // Gives the current row's height and moves on to the next: 400, 324, 248 and so on. The order of
  // the calls is therefore the order on the card, and a new row pushes down all that follow.
  auto next = [&row] { return 400.0f - kRowStep * static_cast<float>(row++); };

  panel->soundValue = ToggleRow(card, "Sound", "Sound", next(), [panel] {
    panel->Change([](GameSettings& s) { s.soundOn = !s.soundOn; });
  });
  // The steps stop at 0 and 100 here, so a tap at either end stores the same volume again.
  panel->musicValue = StepperRow(
      card, "Music", "Music volume", next(),
      [panel] { panel->Change([](GameSettings& s) { s.musicVolume = std::max(0, s.musicVolume - SettingsPanel::kVolumeStep); }); },
      [panel] { panel->Change([](GameSettings& s) { s.musicVolume = std::min(100, s.musicVolume + SettingsPanel::kVolumeStep); }); });
  // No limit is applied in these steps; the reload in Change brings back a value within range.
  panel->sensitivityValue = StepperRow(
      card, "Sensitivity", "Look sensitivity", next(),
      [panel] { panel->Change([](GameSettings& s) { s.lookSensitivity -= SettingsPanel::kSensitivityStep; }); },
      [panel] { panel->Change([](GameSettings& s) { s.lookSensitivity += SettingsPanel::kSensitivityStep; }); });
  // Switches between 60 and 30; a stored cap of any other value goes to 60 at the first tap.
  panel->capValue = ToggleRow(card, "FrameRate", "Frame rate", next(), [panel] {
    panel->Change([](GameSettings& s) { s.frameRateCap = s.frameRateCap == 60 ? 30 : 60; });
  });
  panel->handedValue = ToggleRow(card, "LeftHanded", "Left-handed", next(), [panel] {
    panel->Change([](GameSettings& s) { s.leftHanded = !s.leftHanded; });
  });
  panel->sideStepsValue = ToggleRow(card, "SideSteps", "Side steps", next(), [panel] {
    panel->Change([](GameSettings& s) { s.sideSteps = !s.sideSteps; });
  });
  panel->hintsValue = ToggleRow(card, "Hints", "Hints", next(), [panel] {
    panel->Change([](GameSettings& s) { s.hints = !s.hints; });
  });
  panel->soundCuesValue = ToggleRow(card, "SoundCues", "Sound cues", next(), [panel] {
    panel->Change([](GameSettings& s) { s.soundCues = !s.soundCues; });
  });
  panel->statsValue = ToggleRow(card, "FrameStats", "Frame statistics", next(), [panel] {
    panel->Change([](GameSettings& s) { s.showStats = !s.showStats; });
  });
  // Where the device cannot vibrate (a desktop) the setting is kept and does nothing.
  panel->vibrateValue = ToggleRow(card, "Vibrate", "Vibration", next(), [panel] {
    panel->Change([](GameSettings& s) { s.vibrate = !s.vibrate; });
  });

  // Under the last row, however many there are.
  const float below = next() - 20;
  // With ten rows the next height is -360, so this button sits at -380 and Close at -508. Close
  // ends at -550, which leaves 30 above the card's lower edge at -580; one more row of 76 would
  // need a taller card.
  auto* reset = style::MenuButton(card, "ResetButton", "Reset progress", Vec2(0, below), Vec2(420, 80), style::kDanger);
  panel->status = style::Label(card, "SettingsStatus", "", Vec2(0, below - 62), Vec2(620, 44), 24, style::kDim);
  style::MenuButton(card, "SettingsCloseButton", "Close", Vec2(0, below - 128), Vec2(320, 84), style::kPrimary)
      ->onClick.AddListener([panel] { panel->Close(); });

  // The question covers the whole screen, so while it is asked no other
  // setting can be changed by a tap beside it.
  auto* confirmation = style::Screen(screen->transform(), "ResetConfirmation", engine::Color(0, 0, 0, 0.6f), false);
  auto* ask = style::Card(confirmation->transform(), "ResetCard", Vec2(0, -120), Vec2(640, 300));  // within a landscape screen too
  ask->color = engine::Color(0.20f, 0.10f, 0.10f, 1.0f);
  // Kept on the panel so that AddSettingsToPausePanel can replace the wording.
  panel->question = style::Label(ask->transform(), "ResetQuestion", kResetQuestion, Vec2(0, 60), Vec2(600, 120), 30);
  // The two answers, 240 wide at -140 and 140, leave 40 between them, which helps against hitting
  // the wrong one.
  style::MenuButton(ask->transform(), "ResetYes", "Reset", Vec2(-140, -75), Vec2(240, 84), style::kDanger)
      ->onClick.AddListener([panel] { panel->ResetProgress(); });
  style::MenuButton(ask->transform(), "ResetNo", "Cancel", Vec2(140, -75), Vec2(240, 84))
      ->onClick.AddListener([confirmation] { confirmation->SetActive(false); });
  panel->confirmation = confirmation;
  // Connected only now because the question is built after the reset button. Both lie under the
  // same screen, so the plain pointer serves.
  reset->onClick.AddListener([confirmation] { confirmation->SetActive(true); });
  return screen;
}

void AddSettingsToPausePanel(ravo_games::UIManager& ui, engine::Transform* canvasRoot) {
  engine::GameObject* pause = ui.pausePanel.Get();
  // The pause panel must already be assigned to the interface when this is called.
  KH_CHECK(pause, "the settings go on the interface's pause panel");
  // The pause panel and the settings are separate objects and either may go first, so the
  // callbacks hold weak references and do nothing for one that is gone.
  engine::WeakRef<engine::GameObject> pauseRef = pause;
  // Parented to the canvas root, not to the pause panel: hiding the pause panel would otherwise
  // hide the settings with it.
  engine::GameObject* settings = BuildSettingsPanel(canvasRoot, [pauseRef] {
    if (auto* p = pauseRef.Get()) p->SetActive(true);
  });
  engine::WeakRef<ravo_games::UIManager> uiRef = &ui;
  auto* panel = settings->GetComponent<SettingsPanel>();
  // Setting this callback is what makes ResetProgress leave the level instead of resetting in
  // place.
  panel->onResetProgress = [uiRef] {
    if (auto* u = uiRef.Get()) u->PausePanelBackToMenu();
  };
  // The wording has to follow the callback above, as the reset now ends the game being played.
  if (auto* q = panel->question.Get()) q->text = kResetLeavesQuestion;
  engine::WeakRef<engine::GameObject> settingsRef = settings;
  engine::CreateButton(pause->transform(), "SettingsButton", "Settings", Vec2(0.5f, 0.5f), Vec2(0, -200),
                       Vec2(460, 96))
      ->onClick.AddListener([pauseRef, settingsRef] {
        if (auto* p = pauseRef.Get()) p->SetActive(false);
        if (auto* s = settingsRef.Get()) {
          s->transform()->SetAsLastSibling();  // over whatever the scene added after it
          // Showing the panel runs its OnEnable, which loads the stored settings before the player
          // sees them.
          s->SetActive(true);
        }
      });
}

// For a level's scene: adds the objects for the settings and the phone's feedback, then the panel.
// The interface needs its pause panel by then, or the check in AddSettingsToPausePanel fails.
void AddSettings(ravo_games::UIManager& ui, engine::Transform* canvasRoot) {
  engine::GameObject::Create("Settings")->AddComponent<ravo_games::SettingsApplier>();
  engine::GameObject::Create("PhoneFeedback")->AddComponent<ravo_games::PhoneFeedback>();
  AddSettingsToPausePanel(ui, canvasRoot);
}

}  // namespace scenes
