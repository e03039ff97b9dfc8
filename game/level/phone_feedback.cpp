/*
 * Ties the screen's wake state and the vibration to play: Update renews the wake request every
 * frame, OnDisable withdraws it, and catches arrive through the event bus.
 */
#include "game/level/phone_feedback.h"

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "game/framework/game_event_manager.h"
#include "game/level/game_settings.h"

namespace ravo_games {

void PhoneFeedback::Start() {
  if (auto* events = GameEventManager::Instance()) events->onCaugth.Add(this, &PhoneFeedback::OnCaught);
}

void PhoneFeedback::Update() { engine::Device::KeepAwake(engine::Time::timeScale() > 0.0f); }

void PhoneFeedback::OnDisable() { engine::Device::KeepAwake(false); }

void PhoneFeedback::OnCaught() {
  // Loaded at each catch rather than kept from Start.
  if (GameSettings::Load().vibrate) engine::Device::Vibrate(kCatchVibrationMs);
}

}  // namespace ravo_games
