/*
 * Turns one house box into a block; kind Floor gets 0.6 and the solid flag, other kinds 0.35
 * without it.
 */
#include "scenes/prefabs/floor_prefab.h"

#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

engine::GameObject* BuildFloor(engine::Transform* parent, const house::SolidBox& box) {
  const bool solid = box.kind == house::BoxKind::Floor;
  auto* o = Block(parent, box.name, box.bounds.center, box.bounds.size(), SharedMaterial(box.color, solid ? 0.6f : 0.35f), solid);
  return o;
}

}  // namespace scenes
