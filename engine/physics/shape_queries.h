#pragma once
// Exact ray and overlap tests on the two collider shapes, in world space.
// The physics world narrows candidates with its tree first; these decide.

#include <optional>

#include "engine/core/math.h"
#include "engine/core/bounds.h"

namespace engine::shapes {

/// A box turned by `rotation` about its centre.
struct Box {
  Vec3 center{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct Sphere {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
};

/// A collider's world shape: a box or a sphere.
struct Volume {
  bool isSphere = false;
  Box box;
  Sphere sphere;
};

struct RayHit {
  float distance = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
};

/// Where a ray from `origin` along the unit `direction` first enters the volume,
/// within `maxDistance`. A ray that starts inside (or on the surface leaving it)
/// does not hit it, so a body's own rays do not see the body.
std::optional<RayHit> Raycast(const Volume& v, const Vec3& origin, const Vec3& direction, float maxDistance);

/// True when the volume and the sphere share any point (touching counts).
bool OverlapsSphere(const Volume& v, const Vec3& center, float radius);

/// True when the two volumes share any point (touching counts).
bool Overlap(const Volume& a, const Volume& b);

/// The world axis-aligned box around the volume.
Bounds BoundsOf(const Volume& v);

}  // namespace engine::shapes
