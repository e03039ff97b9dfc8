#include "game/objects/noise_source.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/framework/game_event_manager.h"

namespace ravo_games {

namespace {
constexpr float kStill = 1e-5f;  // metres, or the rotation's change, within a frame
constexpr float kRest = 0.25f;   // seconds unmoved before a move counts as a new one
}

void NoiseSource::Start() {
  lastPosition_ = transform()->localPosition();
  lastRotation_ = transform()->localRotation();
}

void NoiseSource::Update() {
  const engine::Vec3 p = transform()->localPosition();
  const engine::Quat r = transform()->localRotation();
  const bool moved = glm::length(p - lastPosition_) > kStill || 1.0f - std::abs(glm::dot(r, lastRotation_)) > kStill;
  if (moved && !moving_) GameEventManager::Instance()->OnNoise(transform()->position(), radius);
  if (moved) {
    moving_ = true;
    still_ = 0;
  } else if ((still_ += engine::Time::deltaTime()) >= kRest) {
    moving_ = false;
  }
  lastPosition_ = p;
  lastRotation_ = r;
}

}  // namespace ravo_games
