#pragma once
// Colliders: the shapes that ray casts, overlap queries, triggers and rigid
// bodies use. A collider takes part while it is enabled and its object is
// active in the hierarchy.
//
// A collider belongs to the nearest Rigidbody on its object or an ancestor
// (attachedRigidbody); solid colliders of one body form its shape. A collider
// with no body is static scenery. A trigger volume is never solid: it only
// reports what enters and leaves it (see physics.h for the rules).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/bounds.h"
#include "engine/physics/shape_queries.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;
class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger volume reports contacts and does not push anything.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool value);
  /// Centre of the shape in the object's local space (scaled with the object).
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& value);

  /// World axis-aligned box around the shape at its object's current placement.
  Bounds bounds() const;
  /// The body this collider belongs to, or nullptr for static scenery.
  Rigidbody* attachedRigidbody() const;
  /// The shape in world space at the object's current placement.
  virtual shapes::Volume WorldVolume() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Shape settings changed: the physics world rebuilds what depends on them.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vec3 center_{0, 0, 0};
  bool isTrigger_ = false;
  ColliderProxy* proxy_ = nullptr;  // owned by the physics world while registered
  std::uint64_t contactId_ = 0;     // stable across re-registration, keys trigger contacts
};

/// A box of `size` (local units, scaled with the object) about `center`.
class BoxCollider : public Collider {
 public:
  const Vec3& size() const { return size_; }
  /// [Limit: each component >= 0] Negative values are taken as their magnitude.
  void setSize(const Vec3& value);
  shapes::Volume WorldVolume() const override;

 private:
  Vec3 size_{1, 1, 1};
};

/// A sphere of `radius` about `center`; the object's largest scale axis scales it.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  /// [Limit: >= 0] A negative value is taken as its magnitude.
  void setRadius(float value);
  shapes::Volume WorldVolume() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
