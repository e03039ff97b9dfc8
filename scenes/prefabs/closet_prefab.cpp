#include "scenes/prefabs/closet_prefab.h"

#include <utility>

#include "engine/core/run.h"
#include "engine/physics/rigidbody.h"
#include "game/objects/closet_handeler.h"
#include "game/objects/hiding_place.h"

namespace scenes {

namespace {
using engine::Vec3;
constexpr float kPanel = 0.03f;  // metres, carcass boards
constexpr float kLeaf = 0.025f;  // metres, leaf thickness
constexpr float kSideShelf = 0.3f;  // metres, the shelf's width in a closet with room inside
constexpr float kLining = 0.004f;   // metres, the dark lining inside the leaves of such a closet
constexpr engine::Color kInsideDark{0.04f, 0.03f, 0.025f, 1};

// A leaf from its hinge: `side` +1 reaches right of the hinge, -1 left.
engine::GameObject* Leaf(const char* name, engine::Transform* parent, Vec3 hinge, float width, float height,
                         float side, const engine::Color& color) {
  // The box is offset by half the width towards `side`, which leaves the origin on the hinge line.
  auto* leaf = SizedBox(name, parent, hinge, Vec3(width - 0.01f, height, kLeaf), color, true,
                        Vec3(side * width / 2, height / 2, 0));
  ScaledCube("Knob", leaf->transform(), Vec3(side * (width - 0.08f), height * 0.5f, -kLeaf), Vec3(0.03f, 0.12f, 0.03f),
             palette::kBrass);
  auto* body = leaf->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so the leaf stays where its transform is put instead of
  // falling.
  body->setIsKinematic(true);
  body->setUseGravity(false);
  return leaf;
}
}  // namespace

engine::GameObject* BuildCloset(const Placement& where, const ClosetPrefabSettings& s) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("Closet");
  Place(root, where.position, where.yaw);
  const float w = s.width, h = s.height, d = s.depth;
  auto* body = engine::GameObject::Create("Body", root->transform());
  SizedBox("Back", body->transform(), Vec3(0, h / 2, d - kPanel / 2), Vec3(w, h, kPanel), s.color);
  SizedBox("SideL", body->transform(), Vec3(-w / 2 + kPanel / 2, h / 2, d / 2), Vec3(kPanel, h, d), s.color);
  SizedBox("SideR", body->transform(), Vec3(w / 2 - kPanel / 2, h / 2, d / 2), Vec3(kPanel, h, d), s.color);
  SizedBox("Top", body->transform(), Vec3(0, h - kPanel / 2, d / 2), Vec3(w, kPanel, d), s.color);
  const float shelfY = h * 0.45f;
  auto* inside = engine::GameObject::Create("Inside", root->transform());
  if (!s.roomInside) {
    SizedBox("Bottom", body->transform(), Vec3(0, 0.05f, d / 2), Vec3(w, 0.1f, d), s.color);
    SizedBox("Shelf", body->transform(), Vec3(0, shelfY, d / 2), Vec3(w - 2 * kPanel, kPanel, d - kPanel),
             palette::kWood);
    inside->transform()->setLocalPosition(Vec3(0, shelfY + kPanel / 2, d / 2));
  } else {
    // Room for a body: the floor board is only drawn (the body walks in on
    // the room's floor), and the shelf runs along the right side only.
    SizedBox("Bottom", body->transform(), Vec3(0, 0.01f, d / 2), Vec3(w, 0.02f, d), s.color, false);
    const float shelfX = w / 2 - kPanel - kSideShelf / 2;
    SizedBox("Shelf", body->transform(), Vec3(shelfX, shelfY, d / 2), Vec3(kSideShelf, kPanel, d - kPanel),
             palette::kWood);
    // What lies on it lies near the front, in sight from before the closet.
    inside->transform()->setLocalPosition(Vec3(shelfX - 0.05f, shelfY + kPanel / 2, 0.25f));
  }

  const float leafW = w / 2 - 0.005f, leafH = h - 0.14f;
  auto* left = Leaf("LeftLeaf", root->transform(), Vec3(-w / 2, 0.1f, -kLeaf / 2), leafW, leafH, +1, s.color);
  auto* right = Leaf("RightLeaf", root->transform(), Vec3(w / 2, 0.1f, -kLeaf / 2), leafW, leafH, -1, s.color);
  if (s.roomInside) {
    // Inside it is dark: the leaves' inner faces are near black, so that,
    // shut in, the player sees the room only through the gap between them.
    for (auto [leaf, side] : {std::pair{left, 1.0f}, std::pair{right, -1.0f}})
      SizedBox("Lining", leaf->transform(), Vec3(0, 0, kLeaf / 2 + kLining / 2), Vec3(leafW - 0.01f, leafH, kLining),
               kInsideDark, false, Vec3(side * leafW / 2, leafH / 2, 0));
  }

  // The closet's zone is a flat volume 2 m deep and 3.5 m wide, laid at the
  // handler's origin. The handler stands on a child turned a quarter about the
  // vertical, so the zone's long side runs along the closet's front, and set
  // back so the zone ends at the closet's back: it serves the player before the
  // closet and reaches through no wall behind it.
  auto* zone = engine::GameObject::Create("Zone", root->transform());
  const engine::Vec3 zoneSize = ravo_games::ClosetHandeler::kTriggerSize;
  zone->transform()->setLocalPosition(Vec3(0, 0, d - zoneSize.x / 2));
  zone->transform()->setLocalEulerAngles(Vec3(0, 90, 0));
  auto* closet = zone->AddComponent<ravo_games::ClosetHandeler>();
  closet->LDoor = left->transform();
  closet->LDoorDir = ravo_games::DoorDir::Left;    // +90°: the free edge comes out to the front
  closet->RDoor = right->transform();
  closet->RDoorDir = ravo_games::DoorDir::Right;  // -90°: the mirror
  if (s.roomInside) {
    auto* hiding = root->AddComponent<ravo_games::HidingPlace>();
    hiding->LDoor = left->transform();
    hiding->RDoor = right->transform();
    const float free = w / 2 - kPanel;
    hiding->insideMin = Vec3(-free, -0.3f, 0.1f);
    hiding->insideMax = Vec3(free - kSideShelf, h, d - kPanel);
  }
  return root;
}

}  // namespace scenes
