#include "scenes/prefabs/exit_door_prefab.h"

#include "engine/core/run.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/exit_lettering.h"

namespace scenes {

engine::GameObject* BuildExitDoor(const Placement& where, const ExitDoorPrefabSettings& s) {
  engine::Construction batch;
  DoorPrefabSettings door;
  door.width = s.width;
  door.height = s.height;
  door.dir = s.dir;
  door.tapped = false;  // the exit passes the level only through its button
  door.color = s.color;
  door.wallGapWidth = s.wallGapWidth;
  door.wallGapHeight = s.wallGapHeight;
  auto* root = detail::BuildDoorWith(where, door, true, "ExitDoor");

  // The lamp: a glowing sign over the lintel and a little green light on the floor before it.
  auto* sign = SizedBox("ExitSign", root->transform(), engine::Vec3(0, s.height + 0.3f, -0.06f),
                        engine::Vec3(0.5f, 0.16f, 0.04f), palette::kExitGreen, false);
  auto* material = sign->GetComponent<engine::MeshRenderer>()->material();
  material->setUnlit(true);
  material->setColor(engine::Color::white());
  material->setMainTexture(ExitLettering());  // the word, lit from within
  auto* lamp = engine::GameObject::Create("ExitLamp", root->transform());
  lamp->transform()->setLocalPosition(engine::Vec3(0, s.height + 0.2f, -0.6f));
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = palette::kExitGreen;
  light->intensity = 0.8f;
  light->range = 3.0f;
  return root;
}

}  // namespace scenes
