/*
 * Assembles a lidded box from thin boards under one root whose origin is the middle of the front
 * at the bottom, with depth running towards +z. The static walls come first, then the lid with its
 * body and hinge, and finally the handler, which is handed the lid's transform. One construction
 * batch spans it all, so components start up with their settings in place.
 */
#include "scenes/prefabs/box_prefab.h"

#include "engine/core/run.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/objects/box_like_handler.h"

namespace scenes {

namespace {
using engine::Vec3;
constexpr float kBoard = 0.02f;
constexpr float kLid = 0.03f;
constexpr float kMotorSpeed = 110.0f;  // degrees a second
constexpr float kMotorForce = 40.0f;   // newton-metres
}  // namespace

engine::GameObject* BuildBox(const Placement& where, const BoxPrefabSettings& s) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("Box");
  Place(root, where.position, where.yaw);
  const float w = s.size.x, h = s.size.y, d = s.size.z;
  auto* base = engine::GameObject::Create("Base", root->transform());
  SizedBox("Floor", base->transform(), Vec3(0, kBoard / 2, d / 2), Vec3(w, kBoard, d), s.color);
  SizedBox("Front", base->transform(), Vec3(0, h / 2, kBoard / 2), Vec3(w, h, kBoard), s.color);
  SizedBox("Rear", base->transform(), Vec3(0, h / 2, d - kBoard / 2), Vec3(w, h, kBoard), s.color);
  // Shortened by two boards to fit between front and rear: 0.35 m of depth leaves 0.31 m.
  SizedBox("SideL", base->transform(), Vec3(-w / 2 + kBoard / 2, h / 2, d / 2), Vec3(kBoard, h, d - 2 * kBoard),
           s.color);
  SizedBox("SideR", base->transform(), Vec3(w / 2 - kBoard / 2, h / 2, d / 2), Vec3(kBoard, h, d - 2 * kBoard),
           s.color);
  ScaledCube("Lock", base->transform(), Vec3(0, h - 0.04f, -0.005f), Vec3(0.05f, 0.05f, 0.01f), palette::kBrass);
  auto* inside = engine::GameObject::Create("Inside", root->transform());
  inside->transform()->setLocalPosition(Vec3(0, kBoard, d / 2));

  // The lid rests on the walls; it turns about its back edge.
  auto* lid = SizedBox("Lid", root->transform(), Vec3(0, h + kLid / 2 + 0.002f, d / 2), Vec3(w + 0.02f, kLid, d + 0.02f),
                       s.color * 1.15f);
  auto* body = lid->AddComponent<engine::Rigidbody>();
  body->setMass(1.0f);
  body->setIsKinematic(true);  // still until the first tap
  auto* hinge = lid->AddComponent<engine::HingeJoint>();
  // Measured from the lid's middle at d / 2, so the hinge line lies at z = d, over the rear wall's
  // outer face.
  hinge->setAnchor(Vec3(0, 0, d / 2));
  hinge->setAxis(Vec3(1, 0, 0));
  hinge->setMotor({kMotorSpeed, kMotorForce});
  hinge->setUseLimits(true);
  // Zero is shut; a positive turn about +x raises the front edge, up to openAngle.
  hinge->setLimits({0.0f, s.openAngle});

  auto* box = root->AddComponent<ravo_games::BoxLikeHandler>();
  box->RotationAxe = lid->transform();
  box->Door = lid->transform();
  box->IsClosed = true;
  return root;
}

}  // namespace scenes
