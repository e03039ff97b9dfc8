/*
 * Makes one box of the house data into a solid block and moves it to the obstacle layer before
 * returning it.
 */
#include "scenes/prefabs/wall_prefab.h"

#include "scenes/prefabs/game_layers.h"
#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

engine::GameObject* BuildWall(engine::Transform* parent, const house::SolidBox& box) {
  auto* o = Block(parent, box.name, box.bounds.center, box.bounds.size(), SharedMaterial(box.color, 0.55f), true);
  o->setLayer(kObstacleLayer);
  return o;
}

}  // namespace scenes
