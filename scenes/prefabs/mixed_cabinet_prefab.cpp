/*
 * Assembles a cabinet whose front is a row of drawers above one hinged door. BuildMixedCabinet
 * derives the sizes of the moving parts from the settings, and lists those parts in the handler on
 * the root as it makes them, drawers from left to right and then the door. The fixed boards go
 * under a separate child that the handler is not given.
 */
#include "scenes/prefabs/mixed_cabinet_prefab.h"

#include <algorithm>
#include <string>

#include "engine/core/run.h"
#include "game/objects/mix_closet_handler.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/drawer_speed.h"

namespace scenes {

namespace {
using engine::Vec3;
}

engine::GameObject* BuildMixedCabinet(const Placement& where, const MixedCabinetPrefabSettings& s) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("MixedCabinet");
  Place(root, where.position, where.yaw);
  const float w = s.width, h = s.height, d = s.depth;
  // Clamping also keeps the division for drawerW away from zero.
  const int n = std::clamp(s.drawers, 1, 4);
  const float drawerH = 0.2f, plinth = 0.08f, top = 0.03f;
  auto* cabinet = root->AddComponent<ravo_games::MixClosetHandler>();

  const float drawerW = (w - 0.04f) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    // Centre of slot i, inside a 2 cm side board at either end. With a width of 1 m and two
    // drawers, drawerW is 0.48 and the centres fall at -0.24 and 0.24.
    const float x = -w / 2 + 0.02f + drawerW * (static_cast<float>(i) + 0.5f);
    auto* drawer = detail::DrawerTray("CabinetDrawer" + std::to_string(i), root->transform(),
                                      Vec3(x, h - top - drawerH / 2 - 0.01f, d / 2 + 0.02f),
                                      Vec3(drawerW - 0.03f, drawerH - 0.02f, d - 0.06f), s.color, false);
    cabinet->Parts.push_back({true, ravo_games::ItemTag::Drawer, drawer});
  }

  // The cupboard door: a cabinet door opens to the right side's way (by -90°),
  // so it hangs on its right edge to swing out to the front; tapped on its handle.
  const float doorH = h - top - drawerH - plinth - 0.03f, doorW = w - 0.04f;
  // The origin is the hinge and the offset shifts the box to its left. With the default sizes
  // doorW is 0.96 and doorH 0.56: the hinge stands at x = 0.48, the door covers -0.475 to 0.475
  // and ends at height 0.65, 2 cm below the drawers.
  auto* door = SizedBox("CabinetDoor", root->transform(), Vec3(doorW / 2, plinth + 0.01f, -0.012f),
                        Vec3(doorW - 0.01f, doorH, 0.02f), s.color, true, Vec3(-doorW / 2, doorH / 2, 0));
  AddHighlight(door);
  // Measured from the hinge, so the handle lies near the free edge and turns with the door.
  ScaledCube("Handle", door->transform(), Vec3(-(doorW - 0.07f), doorH * 0.75f, -0.025f), Vec3(0.03f, 0.14f, 0.04f),
             palette::kBrass);
  cabinet->Parts.push_back({true, ravo_games::ItemTag::Door, door});

  auto* body = engine::GameObject::Create("Body", root->transform());
  const engine::Color dark = s.color * 0.8f;
  SizedBox("Top", body->transform(), Vec3(0, h - top / 2, d / 2), Vec3(w + 0.04f, top, d + 0.03f),
           palette::kDarkWood);
  SizedBox("Plinth", body->transform(), Vec3(0, plinth / 2, d / 2), Vec3(w, plinth, d), dark);
  SizedBox("SideL", body->transform(), Vec3(-w / 2 + 0.01f, h / 2, d / 2), Vec3(0.02f, h, d), dark);
  SizedBox("SideR", body->transform(), Vec3(w / 2 - 0.01f, h / 2, d / 2), Vec3(0.02f, h, d), dark);
  SizedBox("Back", body->transform(), Vec3(0, h / 2, d - 0.01f), Vec3(w, h, 0.02f), dark);
  SizedBox("Shelf", body->transform(), Vec3(0, plinth + doorH * 0.5f, d / 2), Vec3(w - 0.04f, 0.02f, d - 0.04f), dark);
  root->AddComponent<DrawerSpeed>()->openDistance = s.openDistance;
  return root;
}

}  // namespace scenes
