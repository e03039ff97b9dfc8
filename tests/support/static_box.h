#pragma once
// A static box for test scenes: an object at `centre` (world space) with a box
// collider of `size`, on `layer`. Floors, walls and furniture of small scenes
// are made of these.

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace keyhouse_test {

inline engine::GameObject* StaticBox(const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                                     engine::Transform* parent = nullptr, int layer = 0) {
  auto* o = engine::GameObject::Create(name, parent);
  o->transform()->setPosition(centre);
  o->setLayer(layer);
  o->AddComponent<engine::BoxCollider>()->setSize(size);
  return o;
}

}  // namespace keyhouse_test
