/*
 * Turns the data of one staircase into a parent object, placed and turned about the vertical axis,
 * with one solid block per step as its children.
 */
#include "scenes/prefabs/stair_prefab.h"

#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

engine::GameObject* BuildStairs(engine::Transform* parent, const house::Stairs& stairs) {
  auto* flight = engine::GameObject::Create(stairs.name, parent);
  flight->transform()->setPosition(stairs.at.position);
  flight->transform()->setEulerAngles(engine::Vec3(0, stairs.at.yaw, 0));
  const auto light = SharedMaterial(engine::Color(0.55f, 0.38f, 0.24f), 0.5f);
  const auto dark = SharedMaterial(engine::Color(0.45f, 0.3f, 0.19f), 0.5f);
  for (int i = 0; i < stairs.steps; ++i) {
    // A block is placed by its centre, so half its height keeps the base at floor level: with rise
    // 0.2 and run 0.3, the third step is 0.6 high, centred at y 0.3 and z 0.75.
    const float top = stairs.rise * static_cast<float>(i + 1);
    const float z = stairs.run * (static_cast<float>(i) + 0.5f);
    auto* step = Block(flight->transform(), stairs.name + " step " + std::to_string(i + 1), engine::Vec3(0, top / 2, z),
                       engine::Vec3(stairs.width, top, stairs.run), i % 2 ? dark : light, true);
    step->setTag("Stair");
  }
  return flight;
}

}  // namespace scenes
