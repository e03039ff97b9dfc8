#pragma once
// Scene queries and settings of the current run's physics.
//
// Stepping: fixed 0.02 s steps of scaled game time in the Physics phase of the
// frame (none while the time scale is 0; at most kMaxStepsPerFrame a frame,
// time beyond that is dropped so a long frame cannot snowball).
//
// Triggers: after every step, each pair of a trigger volume and another
// collider whose shapes touch gets OnTriggerEnter once when the contact begins
// and OnTriggerExit once when it ends. Both sides hear it: every component on
// each collider's object, and on its body's object when that is another one,
// with the other collider as argument. A pair needs a Rigidbody (kinematic
// counts) on at least one side; two colliders of the same body are no pair.
// A collider that is disabled or whose object is deactivated leaves all its
// contacts: the exit is delivered after the next step to the sides still
// active. A destroyed collider ends its contacts without an exit, since there
// is nothing left to pass as the other collider.
//
// Queries: ray casts and overlap queries see the colliders where their
// transforms are now (moved transforms are picked up before each query).
// Trigger volumes are hit by queries unless queriesHitTriggers is switched off
// or a query says otherwise. A ray that starts inside a collider does not hit it.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vec3 point{0, 0, 0};   ///< where the ray enters the collider
  Vec3 normal{0, 0, 0};  ///< outward surface normal there
  float distance = 0;    ///< from the ray's origin, world units
  Collider* collider = nullptr;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kMaxStepsPerFrame = 17;  // one 1/3 s frame

  /// Nearest collider on `layerMask` that the ray from `origin` along
  /// `direction` (any length but 0) enters within `maxDistance`.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same into `results` (cleared first, nearest first), which keeps its
  /// capacity: a ray cast every frame allocates nothing once the list has grown.
  static void RaycastAllNonAlloc(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                                 float maxDistance = kInfinity,
                                 std::uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider on `layerMask` whose shape touches the sphere (also one
  /// whose centre lies outside it), in no particular but repeatable order.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                              std::uint32_t layerMask = LayerMask::Everything,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same into `results` (cleared first), which keeps its capacity: a
  /// query made every few frames allocates nothing once the list has grown.
  static void OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                    std::uint32_t layerMask = LayerMask::Everything,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// metres per second squared; (0, -9.81, 0) by default.
  static Vec3 gravity();
  static void setGravity(const Vec3& value);
  /// Whether queries hit trigger volumes when they do not say; true by default.
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool value);
  /// Picks up transforms moved since the last step or query.
  static void SyncTransforms();
  /// Fixed steps taken so far in this run.
  static std::int64_t StepCount();
};

}  // namespace engine
