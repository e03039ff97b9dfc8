/*
 * Moves the player's settings between integer storage, a plain GameSettings value and the running
 * scene. Load and Save translate field by field, with flags held as 0 or 1, and ApplySettings
 * passes on the parts that act on engine objects. Save does not apply and ApplySettings does not
 * save, so a caller that wants both makes both calls.
 */
#include "game/level/game_settings.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/ui/frame_stats.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/int_setting.h"
#include "game/framework/sound_manager.h"
#include "game/level/preference_keys.h"
#include "game/level/ui_manager.h"

namespace ravo_games {

namespace {

// The cap's range admits the values between 30 and 60, which the game does not offer.
int ReadFrameRateCap() {
  const int cap = Utils::ReadIntSetting(kFrameRateCap);
  // A stored 45 lies within the range but is refused here. The default is returned without being
  // written back, so the stored value stays as it was.
  if (cap == 30 || cap == 60) return cap;
  engine::Log::Warning("Setting " + std::string(kFrameRateCap.key) + " = " + std::to_string(cap) +
                       " is neither 30 nor 60; using " + std::to_string(kFrameRateCap.defaultValue));
  return kFrameRateCap.defaultValue;
}

void SetVolume(const engine::WeakRef<engine::AudioSource>& source, float volume) {
  if (engine::AudioSource* s = source.Get()) s->setVolume(volume);
}

// The sum of the anchors is twice their midpoint, so a sum above 1 means the right half: 0.6 and
// 1.0 give 1.6. A centred rectangle sums to 1 and counts as left.
bool OnTheRight(const engine::RectTransform& rect) { return rect.anchorMin.x + rect.anchorMax.x > 1.0f; }

void Mirror(engine::RectTransform& rect) {
  // The old minimum is kept because the next line overwrites it. Anchors 0 to 0.4 become 0.6 to 1,
  // and an offset of 30 becomes -30; mirroring twice restores the start.
  const float min = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - min;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

}  // namespace

// Built on each call because the default depends on the device. Load and Save both go through it,
// so they agree on key, range and default.
Utils::IntSetting VibrateSetting() { return {kVibrateKey, 0, 1, engine::Device::CanVibrate() ? 1 : 0}; }

GameSettings GameSettings::Load() {
  GameSettings s;
  s.soundOn = Utils::ReadIntSetting(kSoundOn) != 0;
  s.musicVolume = Utils::ReadIntSetting(kMusicVolume);
  s.lookSensitivity = Utils::ReadIntSetting(kLookSensitivity);
  s.frameRateCap = ReadFrameRateCap();
  s.leftHanded = Utils::ReadIntSetting(kLeftHanded) != 0;
  s.showStats = Utils::ReadIntSetting(kShowStats) != 0;
  s.sideSteps = Utils::ReadIntSetting(kSideSteps) != 0;
  s.hints = Utils::ReadIntSetting(kHints) != 0;
  s.soundCues = Utils::ReadIntSetting(kSoundCues) != 0;
  s.vibrate = Utils::ReadIntSetting(VibrateSetting()) != 0;
  return s;
}

void GameSettings::Save() const {
  Utils::WriteIntSetting(kSoundOn, soundOn ? 1 : 0);
  Utils::WriteIntSetting(kMusicVolume, musicVolume);
  Utils::WriteIntSetting(kLookSensitivity, lookSensitivity);
  Utils::WriteIntSetting(kFrameRateCap, frameRateCap == 30 ? 30 : 60);
  Utils::WriteIntSetting(kLeftHanded, leftHanded ? 1 : 0);
  Utils::WriteIntSetting(kShowStats, showStats ? 1 : 0);
  Utils::WriteIntSetting(kSideSteps, sideSteps ? 1 : 0);
  Utils::WriteIntSetting(kHints, hints ? 1 : 0);
  Utils::WriteIntSetting(kSoundCues, soundCues ? 1 : 0);
  Utils::WriteIntSetting(VibrateSetting(), vibrate ? 1 : 0);
}

void ApplySound(const GameSettings& settings, SoundManager& sound) {
  const float effects = settings.soundOn ? 1.0f : 0.0f;
  // Percent becomes a factor, so 80 gives 0.8. Sound off overrides the music volume but leaves the
  // stored percentage untouched.
  const float music = settings.soundOn ? static_cast<float>(settings.musicVolume) / 100.0f : 0.0f;
  SetVolume(sound.PlayerAS, effects);
  SetVolume(sound.TulvoAS, effects);
  SetVolume(sound.EnviremmentAS, music);
}

void PlaceJoysticks(engine::GameObject& controllerPanel, bool leftHanded) {
  engine::Transform* panel = controllerPanel.transform();
  if (panel->childCount() < 2) return;
  auto* movement = panel->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
  auto* rotation = panel->GetChild(1)->gameObject()->GetComponent<engine::RectTransform>();
  // Only the movement stick's side is tested, and both sticks are mirrored together, so they must
  // start on opposite sides. When the side already matches, nothing moves, which lets repeated
  // calls leave the layout alone.
  if (!movement || !rotation || OnTheRight(*movement) == leftHanded) return;
  Mirror(*movement);
  Mirror(*rotation);
}

// Scene objects that are not found are skipped, so a menu without joysticks still gets its frame
// rate and sound. Hints are not passed on here: HintGiver reads that setting at its own start.
void ApplySettings(const GameSettings& settings) {
  engine::Application::setTargetFrameRate(settings.frameRateCap);
  if (auto* sound = engine::FindObjectOfType<SoundManager>()) ApplySound(settings, *sound);
  if (auto* ui = engine::FindObjectOfType<UIManager>())
    if (engine::GameObject* panel = ui->MobileControllerPanel.Get()) PlaceJoysticks(*panel, settings.leftHanded);
  engine::FrameStatsOverlay::SetShown(engine::Run::Current(), settings.showStats);
}

void SettingsApplier::Start() { ApplySettings(GameSettings::Load()); }

}  // namespace ravo_games
