/*
 * Passes a body's settings and motion on to its Bullet counterpart while proxy_ is set, and keeps
 * them in plain fields in any case. Enabling and disabling register and unregister the body with
 * the physics world. Setting changes are stored first and then announced through BodyChanged, so
 * the world sees the new value. Position and rotation have no copy here: they go straight to the
 * object's transform.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // The world owns the proxy, so a body destroyed while still registered gives it back through
  // RemoveBody instead of deleting it.
  if (proxy_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::setIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  if (proxy_) PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::setUseGravity(bool value) {
  if (value == useGravity_) return;
  useGravity_ = value;
  if (proxy_) PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::setMass(float value) {
  // Bullet treats a mass of 0 as a static body, so 0 or -5 becomes 0.0001 and the body stays
  // movable.
  mass_ = std::max(value, 0.0001f);
  if (proxy_) PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::setFreezeRotation(bool value) {
  if (value == freezeRotation_) return;
  freezeRotation_ = value;
  if (proxy_) PhysicsWorld::Get().BodyChanged(this);
}

Vec3 Rigidbody::velocity() const {
  if (isKinematic_) return Vec3(0, 0, 0);
  if (proxy_) return FromBt(proxy_->body->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& value) {
  // Stored even when it cannot be applied; velocity() reads it back only for a dynamic body
  // without a proxy.
  pendingVelocity_ = value;
  if (proxy_ && !isKinematic_) {
    proxy_->body->setLinearVelocity(ToBt(value));
    // Setting a velocity does not wake a sleeping Bullet body, which would otherwise stay where it
    // is.
    proxy_->body->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (isKinematic_) return Vec3(0, 0, 0);
  if (proxy_) return FromBt(proxy_->body->getAngularVelocity());
  return pendingAngular_;
}

void Rigidbody::setAngularVelocity(const Vec3& value) {
  pendingAngular_ = value;
  if (proxy_ && !isKinematic_) {
    proxy_->body->setAngularVelocity(ToBt(value));
    proxy_->body->activate(true);
  }
}

Vec3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::setPosition(const Vec3& value) { transform()->setPosition(value); }
Quat Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::setRotation(const Quat& value) { transform()->setRotation(value); }
void Rigidbody::MovePosition(const Vec3& value) { transform()->setPosition(value); }
void Rigidbody::MoveRotation(const Quat& value) { transform()->setRotation(value); }

void Rigidbody::WakeUp() {
  if (proxy_) proxy_->body->activate(true);
}

// A body that is unregistered or kinematic counts as awake.
bool Rigidbody::IsSleeping() const { return proxy_ && !isKinematic_ && !proxy_->body->isActive(); }

}  // namespace engine
