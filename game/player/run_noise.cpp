/*
 * Turns a held forward push into spaced noise events by adding up frame times and comparing the
 * sum with kInterval.
 */
#include "game/player/run_noise.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/framework/game_event_manager.h"
#include "game/player/character_controller.h"
#include "game/player/mobile_controller.h"

namespace ravo_games {

void RunNoise::Update() {
  sinceLast_ += engine::Time::deltaTime();
  auto* body = GetComponent<CharacterController>();
  const bool running = body && body->Move &&
                       MobileController::VerticalOf(MobileController::Instance()->MovmentJoystick) >= kRunning;
  if (!running) {
    sinceLast_ = kInterval;  // the first step of the next run is heard at once
    return;
  }
  if (sinceLast_ < kInterval) return;
  // The overshoot is dropped, not carried over: at 0.2 s a frame, the noises of one run come 0.6 s
  // apart.
  sinceLast_ = 0;
  GameEventManager::Instance()->OnNoise(transform()->position(), radius);
}

}  // namespace ravo_games
