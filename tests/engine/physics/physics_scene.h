/*
 * Creates game objects that already carry a collider, and optionally a rigidbody, so that a test
 * can lay out its scene in a few lines. Box and Ball return the new object, which can then be
 * handed to Body.
 */
#pragma once
// Small builders for physics scenes in tests.

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/static_box.h"

namespace physics_test {

inline engine::GameObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                               engine::Transform* parent = nullptr) {
  return keyhouse_test::StaticBox(name, position, size, parent);
}

// The size goes to the collider's radius; the object's scale is left alone.
inline engine::GameObject* Ball(const std::string& name, engine::Vec3 position, float radius) {
  auto* o = engine::GameObject::Create(name);
  o->transform()->setPosition(position);
  o->AddComponent<engine::SphereCollider>()->setRadius(radius);
  return o;
}

inline engine::Rigidbody* Body(engine::GameObject* o, bool kinematic, bool gravity = true) {
  auto* rb = o->AddComponent<engine::Rigidbody>();
  rb->setIsKinematic(kinematic);
  rb->setUseGravity(gravity);
  return rb;
}

}  // namespace physics_test
