#include "scenes/prefabs/wall_prefab.h"

#include "scenes/house_builder.h"
#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

engine::GameObject* BuildWall(engine::Transform* parent, const house::SolidBox& box) {
  auto* o = Block(parent, box.name, box.bounds.center, box.bounds.size(), SharedMaterial(box.color, 0.55f), true);
  o->setLayer(kWallLayer);
  return o;
}

}  // namespace scenes
