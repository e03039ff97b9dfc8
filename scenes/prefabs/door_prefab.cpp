#include "scenes/prefabs/door_prefab.h"

#include <algorithm>

#include "engine/core/run.h"
#include "engine/physics/rigidbody.h"
#include "game/objects/door.h"

namespace scenes {

namespace {
using engine::Vec3;
constexpr float kTrim = 0.08f;         // metres, width of the frame's parts
constexpr float kMatDistance = 1.0f;  // metres from the leaf to the middle of each door-way mat
constexpr float kHandleHeight = 1.0f;
constexpr float kIntoWall = 0.01f;   // metres the casing reaches into the wall
constexpr float kStopWidth = 0.025f;  // metres, over the leaf's 1 cm clearance
constexpr float kStopDepth = 0.015f;
}  // namespace

namespace detail {

engine::GameObject* BuildDoorWith(const Placement& where, const DoorPrefabSettings& s, bool needKey,
                                  const char* name) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create(name);
  Place(root, where.position, where.yaw);
  const float w = s.width, h = s.height, depth = s.thickness + 0.06f;
  SizedBox("JambL", root->transform(), Vec3(-w / 2 - kTrim / 2, h / 2, 0), Vec3(kTrim, h, depth), palette::kPaint);
  SizedBox("JambR", root->transform(), Vec3(w / 2 + kTrim / 2, h / 2, 0), Vec3(kTrim, h, depth), palette::kPaint);
  SizedBox("Lintel", root->transform(), Vec3(0, h + kTrim / 2, 0), Vec3(w + 2 * kTrim, kTrim, depth),
           palette::kPaint);
  // The casing: trim from the frame out to the wall's gap, a centimetre into the wall.
  const float outerX = w / 2 + kTrim, outerY = h + kTrim;
  const float side = s.wallGapWidth / 2 + kIntoWall - outerX, top = s.wallGapHeight + kIntoWall - outerY;
  if (s.wallGapWidth > 0 && side > 0)
    for (float x : {-1.0f, 1.0f})
      SizedBox("Casing", root->transform(), Vec3(x * (outerX + side / 2), outerY / 2, 0), Vec3(side, outerY, depth),
               palette::kPaint, false);
  if (s.wallGapHeight > 0 && top > 0) {
    const float across = 2 * std::max(outerX, s.wallGapWidth / 2 + kIntoWall);
    SizedBox("Casing", root->transform(), Vec3(0, outerY + top / 2, 0), Vec3(across, top, depth), palette::kPaint, false);
  }
  // The stop: a strip on the frame's inside, on the side the leaf does not swing
  // to, over the leaf's clearance at its latch edge and head.
  const float stopZ = (s.dir == ravo_games::DoorDir::Right ? -1.0f : 1.0f) * (s.thickness / 2 + kStopDepth / 2 + 0.001f);
  SizedBox("Stop", root->transform(), Vec3(w / 2 - kStopWidth / 2, h / 2, stopZ), Vec3(kStopWidth, h, kStopDepth),
           palette::kPaint, false);
  SizedBox("Stop", root->transform(), Vec3(0, h - kStopWidth / 2, stopZ), Vec3(w, kStopWidth, kStopDepth),
           palette::kPaint, false);

  // The leaf's origin is its hinge; its box reaches from there to the right.
  auto* leaf = SizedBox("Leaf", root->transform(), Vec3(-w / 2, 0, 0), Vec3(w - 0.01f, h - 0.01f, s.thickness),
                        s.color, true, Vec3(w / 2, h / 2, 0));
  AddHighlight(leaf);
  // The handle goes through the leaf, so it shows on both sides; the leaf's first child.
  ScaledCube("Handle", leaf->transform(), Vec3(w - 0.1f, kHandleHeight, 0), Vec3(0.14f, 0.045f, s.thickness + 0.12f),
             palette::kBrass);
  auto* body = leaf->AddComponent<engine::Rigidbody>();
  body->setIsKinematic(true);
  body->setUseGravity(false);

  auto* door = leaf->AddComponent<ravo_games::Door>();
  door->doorDir = s.dir;
  door->IsSingle = true;
  door->UseRaycast = s.tapped;
  door->UseHandle = true;
  door->NeedKey = needKey;
  door->rotationAxe = ravo_games::RotationAxe::Y;
  door->TriggerColliderPos = Vec3(w / 2, 0.05f, kMatDistance);
  door->TriggerColliderPosAxe = ravo_games::RotationAxe::Z;
  door->ShakeAxe = ravo_games::RotationAxe::Z;
  return root;
}

}  // namespace detail

engine::GameObject* BuildDoor(const Placement& where, const DoorPrefabSettings& settings) {
  return detail::BuildDoorWith(where, settings, false, "Door");
}

engine::GameObject* DoorLeaf(engine::GameObject* root) {
  engine::Transform* leaf = root ? root->transform()->Find("Leaf") : nullptr;
  return leaf ? leaf->gameObject() : nullptr;
}

}  // namespace scenes
