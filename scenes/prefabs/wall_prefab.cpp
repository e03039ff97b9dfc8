/*
 * Turns the house's solid boxes into objects on the obstacle layer, with walls both drawn and
 * solid and shell boxes carrying a collider alone.
 */
#include "scenes/prefabs/wall_prefab.h"

#include "engine/nav/nav_mesh_modifier.h"
#include "engine/physics/collider.h"
#include "scenes/prefabs/game_layers.h"
#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

engine::GameObject* BuildWall(engine::Transform* parent, const house::SolidBox& box) {
  auto* o = Block(parent, box.name, box.bounds.center, box.bounds.size(), SharedMaterial(box.color, 0.55f), true);
  o->setLayer(kObstacleLayer);
  return o;
}

engine::GameObject* BuildShell(engine::Transform* parent, const std::vector<house::SolidBox>& boxes) {
  auto* shell = engine::GameObject::Create("House Shell", parent);
  shell->AddComponent<engine::NavMeshModifier>()->ignoreFromBuild = true;
  for (const house::SolidBox& box : boxes) {
    auto* o = engine::GameObject::Create(box.name, shell->transform());
    o->setLayer(kObstacleLayer);
    // The centre is taken in world space here, while BuildWall passes it to Block as a local one,
    // so both agree under a parent left at the origin.
    o->transform()->setPosition(box.bounds.center);
    o->AddComponent<engine::BoxCollider>()->setSize(box.bounds.size());
  }
  return shell;
}

}  // namespace scenes
