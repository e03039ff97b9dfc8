/*
 * Turns a collider's settings and its object's transform into world-space shapes, and tells the
 * physics world when to add, drop or rebuild it. A non-null proxy_ marks a registered collider:
 * setters store their value before calling ShapeChanged, which reaches the world only while proxy_
 * is set. WorldVolume reads the transform on each call, so bounds() needs no step.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The derived part is already gone here, so RemoveCollider must not call WorldVolume on this
// object.
Collider::~Collider() {
  if (proxy_) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider::ShapeChanged() {
  if (proxy_) PhysicsWorld::Get().ColliderChanged(this);
}

void Collider::setIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::setCenter(const Vec3& value) {
  center_ = value;
  ShapeChanged();
}

Bounds Collider::bounds() const { return shapes::BoundsOf(WorldVolume()); }

// A disabled body does not end the search; the nearest enabled one further up is returned.
Rigidbody* Collider::attachedRigidbody() const {
  // From the hierarchy, not the world's last sync: a scene just built (and
  // baked for navigation) has not been stepped yet.
  for (Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>())  // one body an object
      if (rb->enabled()) return rb;
  return nullptr;
}

void BoxCollider::setSize(const Vec3& value) {
  size_ = glm::abs(value);
  ShapeChanged();
}

shapes::Volume BoxCollider::WorldVolume() const {
  const Transform* t = transform();
  shapes::Volume v;
  v.box.center = t->TransformPoint(center());
  v.box.rotation = t->rotation();
  // The magnitude keeps a mirrored scale valid: size 2 at scale -3 gives 6 * 0.5 = 3.
  v.box.halfExtents = glm::abs(size_ * t->lossyScale()) * 0.5f;
  return v;
}

void SphereCollider::setRadius(float value) {
  radius_ = std::fabs(value);
  ShapeChanged();
}

shapes::Volume SphereCollider::WorldVolume() const {
  const Transform* t = transform();
  const Vec3 s = glm::abs(t->lossyScale());
  shapes::Volume v;
  v.isSphere = true;
  v.sphere.center = t->TransformPoint(center());
  // Scale (1, -4, 2) turns radius 0.5 into 0.5 * 4 = 2.
  v.sphere.radius = radius_ * std::max({s.x, s.y, s.z});
  return v;
}

}  // namespace engine
