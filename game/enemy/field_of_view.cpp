#include "game/enemy/field_of_view.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace ravo_games {

namespace {

constexpr float kMinDirectionLength = 0.00001f;
constexpr float kRadToDeg = 57.29578f;

// Degrees between `d` and `f`, in 32-bit floats: 0 when either is (nearly) zero.
float AngleBetween(const engine::Vec3& d, const engine::Vec3& f) {
  const float denominator = std::sqrt(glm::dot(d, d) * glm::dot(f, f));
  if (denominator < 1e-15f) return 0;
  const float ratio = std::clamp(glm::dot(d, f) / denominator, -1.0f, 1.0f);
  // acos through double: C libraries' float acos differ in the last bit (the
  // web build's is an ulp off on the diagonal), and a target on the edge of the
  // view must be judged the same everywhere.
  return static_cast<float>(std::acos(static_cast<double>(ratio))) * kRadToDeg;
}

}  // namespace

engine::Routine FieldOfView::FindVisibelTargetsWithDelay(float delay) {
  // The routine may belong to another component than this one: stop quietly
  // if this field of view goes first.
  engine::WeakRef<FieldOfView> self = this;
  for (;;) {
    co_await engine::WaitForSeconds{delay};
    if (!self) co_return;
    self->FindVisibleTargets();
  }
}

void FieldOfView::FindVisibleTargets() {
  VisibleTargets.clear();
  const engine::Vec3 origin = transform()->position();
  const engine::Vec3 forward = transform()->forward();
  engine::Physics::OverlapSphereNonAlloc(origin, ViewRaduis, inReach_, TargetMask);
  for (engine::Collider* collider : inReach_) {
    engine::Transform* target = collider->transform();
    const engine::Vec3 toTarget = target->position() - origin;
    const float distance = glm::length(toTarget);
    const engine::Vec3 direction = distance > kMinDirectionLength ? toTarget / distance : engine::Vec3(0, 0, 0);
    if (!(AngleBetween(direction, forward) < ViewAngle * 0.5f)) continue;
    // A target at the pivot itself has nothing in between.
    const bool blocked = distance > kMinDirectionLength &&
                         engine::Physics::Raycast(origin, direction, distance, ObstaceleMask);
    if (!blocked) VisibleTargets.emplace_back(target);
  }
}

engine::Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += transform()->eulerAngles().y;
  const float theta = angleInDegrees * 0.017453292f;
  return {std::sin(theta), 0.0f, std::cos(theta)};
}

bool FieldOfView::Sees(const engine::Transform* target) const {
  return target && std::any_of(VisibleTargets.begin(), VisibleTargets.end(),
                               [target](const engine::WeakRef<engine::Transform>& t) { return t == target; });
}

}  // namespace ravo_games
