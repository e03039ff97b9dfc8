/*
 * Builds a chest by dividing the height between plinth and top into equal slots, one drawer tray
 * in each, and then putting the static carcass around them. The root carries the handler and a
 * DrawerSpeed, which keeps the slide speed until the scene starts. Drawers are later looked up by
 * the names given here, so the building loop and ChestDrawer must agree on them.
 */
#include "scenes/prefabs/chest_prefab.h"

#include <algorithm>
#include <string>

#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "game/objects/drawers_handler.h"
#include "scenes/prefabs/drawer_speed.h"

namespace scenes {

namespace {
using engine::Vec3;
constexpr float kBoard = 0.02f;  // metres
}  // namespace

namespace detail {

engine::GameObject* DrawerTray(const std::string& name, engine::Transform* parent, Vec3 at, Vec3 size,
                               const engine::Color& color, bool ownCollider) {
  const float w = size.x, h = size.y, d = size.z;
  // The tray's origin is the middle of the whole drawer, so its bottom board is shifted down to
  // the lower edge.
  auto* tray = SizedBox(name, parent, at, Vec3(w, kBoard, d), color, false, Vec3(0, -h / 2 + kBoard / 2, 0));
  AddHighlight(tray);
  if (ownCollider) {
    // The drawer's whole box; the chest switches it off, the front takes the taps.
    auto* box = tray->AddComponent<engine::BoxCollider>();
    box->setSize(size);
  }
  // Created before the other parts because the tap target must be the tray's first child.
  auto* front = SizedBox("Front", tray->transform(), Vec3(0, 0, -d / 2 - kBoard / 2), Vec3(w + 0.02f, h, kBoard),
                         color);
  ScaledCube("Knob", front->transform(), Vec3(0, 0, -0.02f), Vec3(0.14f, 0.03f, 0.03f), palette::kBrass);
  const engine::Color inner = color * 0.8f;
  SizedBox("SideL", tray->transform(), Vec3(-w / 2 + kBoard / 2, 0, 0), Vec3(kBoard, h * 0.7f, d), inner, false);
  SizedBox("SideR", tray->transform(), Vec3(w / 2 - kBoard / 2, 0, 0), Vec3(kBoard, h * 0.7f, d), inner, false);
  SizedBox("Back", tray->transform(), Vec3(0, 0, d / 2 - kBoard / 2), Vec3(w, h * 0.7f, kBoard), inner, false);
  return tray;
}

}  // namespace detail

engine::GameObject* BuildChest(const Placement& where, const ChestPrefabSettings& s) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("Chest");
  Place(root, where.position, where.yaw);
  // At least one drawer, which also keeps the slot division below from dividing by zero.
  const int n = std::clamp(s.drawers, 1, 6);
  const float w = s.width, h = s.height, d = s.depth;
  const float plinth = 0.08f, top = 0.03f;
  // With the defaults, (0.95 - 0.08 - 0.03) / 3 gives slots of 0.28 m.
  const float slot = (h - plinth - top) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    // Middle of slot i, counted from the top: 0.78, 0.50 and 0.22 m with the defaults.
    const float y = h - top - slot * (static_cast<float>(i) + 0.5f);
    // The front is 2 cm wider than the tray, so w - 0.06 makes it exactly fill the space between
    // the 2 cm sides.
    detail::DrawerTray("Drawer" + std::to_string(i), root->transform(), Vec3(0, y, d / 2 + kBoard),
                       Vec3(w - 0.06f, slot - 0.03f, d - 0.05f), s.color, true);
  }
  auto* body = engine::GameObject::Create("Body", root->transform());
  const engine::Color dark = s.color * 0.75f;
  SizedBox("Top", body->transform(), Vec3(0, h - top / 2, d / 2), Vec3(w + 0.04f, top, d + 0.02f), dark);
  SizedBox("Plinth", body->transform(), Vec3(0, plinth / 2, d / 2), Vec3(w, plinth, d), dark);
  SizedBox("SideL", body->transform(), Vec3(-w / 2 + 0.01f, h / 2, d / 2), Vec3(0.02f, h, d), dark);
  SizedBox("SideR", body->transform(), Vec3(w / 2 - 0.01f, h / 2, d / 2), Vec3(0.02f, h, d), dark);
  SizedBox("Back", body->transform(), Vec3(0, h / 2, d - 0.01f), Vec3(w, h, 0.02f), dark);
  root->AddComponent<ravo_games::DrawersHandler>();
  // Only stored here; DrawerSpeed hands it to the drawers in its Start.
  root->AddComponent<DrawerSpeed>()->openDistance = s.openDistance;
  return root;
}

engine::GameObject* ChestDrawer(engine::GameObject* chest, int index) {
  // A null chest or an index without a drawer gives null.
  engine::Transform* t = chest ? chest->transform()->Find("Drawer" + std::to_string(index)) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace scenes
