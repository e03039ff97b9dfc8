// Hard: the enemy hears. At its post a noise turns it toward where it was
// made, for a while; once hunting, a noise sends it there whenever it cannot
// see the player, and it hunts by the navigation mesh again once it has come.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/enemy/ai_controller.h"

namespace ravo_games {

namespace {

float Flat(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void AIController::Hear(engine::Vec3 at, float radius) {
  if (difficulty != Difficulty::Hard || Flat(at, transform()->position()) > radius) return;
  // A player shut in a closet makes no noise; the hunt for the hidden player goes on.
  // One that is opening the closet knows where the player is, and is not
  // drawn off by the doors it opens.
  if (_isTimeOut && (PlayerHiding() || hiddenHunt_ == HiddenHunt::Opening)) return;
  noise_ = at;
  if (!_isTimeOut) {
    lookUntil_ = engine::Time::time() + kLookAtNoiseSeconds;
    return;
  }
  if (!CanSeeThePlayer() && NavigationAgent) NavigationAgent->SetDestination(at);
}

void AIController::HardUpdate() {
  if (CanSeeThePlayer()) lastSeenAt_ = engine::Time::time();
  if (!_isTimeOut) {
    TurnAtPost();
    return;
  }
  if (HuntHidden()) return;
  if (noise_) {
    // On its way to a noise: until it comes there, or sees the player.
    if (!CanSeeThePlayer() && Flat(*noise_, transform()->position()) > kNoiseReached) return;
    noise_.reset();
    GoToTarget();
    return;
  }
  if (targetTransform && glm::dot(_palyerLastPosition - targetTransform->position(),
                                  _palyerLastPosition - targetTransform->position()) >= kMovedDistanceSquared)
    GoToTarget();
}

void AIController::TurnAtPost() {
  const bool looking = noise_ && engine::Time::time() < lookUntil_;
  if (!looking) noise_.reset();
  const engine::Vec3 at = transform()->position();
  const float want = looking ? std::atan2(noise_->x - at.x, noise_->z - at.z) * engine::Rad2Deg : postYaw_;
  engine::Vec3 euler = transform()->eulerAngles();
  const float turn = engine::WrapAngle180(want - euler.y);
  if (std::fabs(turn) < 0.01f) return;
  const float step = kTurnRate * engine::Time::deltaTime();
  euler.y += std::clamp(turn, -step, step);
  transform()->setEulerAngles(euler);
}

}  // namespace ravo_games
