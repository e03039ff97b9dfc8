#include "scenes/prefabs/door_prefab.h"

#include "engine/core/run.h"
#include "engine/physics/rigidbody.h"
#include "game/objects/door.h"

namespace scenes {

namespace {
using engine::Vec3;
constexpr float kTrim = 0.08f;         // metres, width of the frame's parts
constexpr float kMatDistance = 1.0f;  // metres from the leaf to the middle of each door-way mat
constexpr float kHandleHeight = 1.0f;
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
