/*
 * Forwards the static physics calls to the PhysicsWorld that Get() returns, keeping no state of
 * its own. Each query first settles its trigger option into a plain bool. Single and collect-all
 * ray casts share one PhysicsWorld::Raycast and differ in which of its last two pointers is null:
 * the list or the single hit.
 */
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// An explicit Ignore or Collide overrides the world's setting: with queriesHitTriggers off,
// UseGlobal gives false but Collide still gives true.
bool HitsTriggers(QueryTriggerInteraction q, const PhysicsWorld& w) {
  if (q == QueryTriggerInteraction::UseGlobal) return w.queriesHitTriggers;
  return q == QueryTriggerInteraction::Collide;
}
}  // namespace

// Both accessors give nullptr for a hit without a collider. Otherwise they read through the raw
// pointer when called, so the collider must still exist, and rigidbody() reflects the hierarchy at
// that moment, not at the time of the cast.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto& w = PhysicsWorld::Get();
  return w.Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers, w), nullptr, &hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // The RaycastHit argument selects the overload above, which does the cast; only its yes or no is
  // kept.
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> all;
  RaycastAllNonAlloc(origin, direction, all, maxDistance, layerMask, triggers);
  return all;
}

void Physics::RaycastAllNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                                 float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto& w = PhysicsWorld::Get();
  // Clearing drops the hits of an earlier cast but keeps the vector's storage for reuse.
  results.clear();
  w.Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers, w), &results, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  auto& w = PhysicsWorld::Get();
  std::vector<Collider*> out;
  w.OverlapSphere(center, radius, layerMask, HitsTriggers(triggers, w), out);
  return out;
}

void Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                    std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto& w = PhysicsWorld::Get();
  // The caller's list goes straight to the same world query that OverlapSphere runs on a new,
  // empty one.
  w.OverlapSphere(center, radius, layerMask, HitsTriggers(triggers, w), results);
}

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity; }

// Gravity is changed through SetGravity, not by writing the field that gravity() reads.
void Physics::setGravity(const Vec3& value) { PhysicsWorld::Get().SetGravity(value); }

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
// HitsTriggers reads this flag at each UseGlobal query, so a change counts from the next one.
void Physics::setQueriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }
std::int64_t Physics::StepCount() { return PhysicsWorld::Get().stepCount; }

}  // namespace engine
