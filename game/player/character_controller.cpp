/*
 * Turns joystick input into motion of the player's body and camera, and lays out the contact
 * spheres that the forward blocking rays start from. Waking reads the look and side-step settings
 * and builds the ring if its lists are empty. From then on it works on request: _Move slides the
 * body by the walking stick, while RotateX tilts the camera and yaws the body by the turning
 * stick.
 */
#include "game/player/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/framework/int_setting.h"
#include "game/level/preference_keys.h"
#include "game/player/mobile_controller.h"

namespace ravo_games {

using engine::Vec3;

void CharacterController::Awake() {
  // The setting is in hundredths: a stored 150 becomes 1.5.
  lookSensitivity = static_cast<float>(Utils::ReadIntSetting(kLookSensitivity)) / 100.0f;
  sideSteps = Utils::ReadIntSetting(kSideSteps) != 0;
  // No scene file stores the sphere ring, so the body builds it once here:
  // Awake runs after the prefab has added the box collider (construction
  // batches defer it), and before anything has turned the body.
  if (BottomSpheres.empty() && FrontSpheres.empty() && BackSpheres.empty()) SetSphereColliders();
}

engine::Rigidbody* CharacterController::RIGID_BODY() {
  if (!rigid.Get()) rigid = gameObject()->GetComponent<engine::Rigidbody>();
  return rigid.Get();
}

engine::GameObject* CharacterController::CreateEdgeSphere(const Vec3& pos, engine::Transform* parent) {
  engine::GameObject* sphere = ColiderEdgeTemplate();
  sphere->transform()->setPosition(pos);
  sphere->transform()->setRotation(engine::Quat(1, 0, 0, 0));
  // Passing false keeps the values set above as local ones, so `pos` counts from the group; set
  // after parenting, they would be world values.
  sphere->transform()->SetParent(parent, false);
  return sphere;
}

void CharacterController::CreateMiddleSpheres(const Vec3& startPos, const Vec3& dir, float sec, int iterations,
                                              std::vector<engine::GameObject*>& sphereList,
                                              engine::Transform* parent) {
  // The end points are placed by the caller, so 10 iterations give 9 spheres.
  for (int i = 1; i < iterations; ++i)
    sphereList.push_back(CreateEdgeSphere(startPos + (dir * sec) * static_cast<float>(i), parent));
}

void CharacterController::SetSphereColliders() {
  auto* box = gameObject()->GetComponent<engine::BoxCollider>();
  KH_CHECK(box, "the body needs its box collider before the CharacterController");
  KH_CHECK(SphereColliders && SphereColliders->childCount() >= 3, "the body needs three sphere groups");
  KH_CHECK(ColiderEdgeTemplate, "the body needs a contact-sphere template");
  const engine::Bounds b = box->bounds();
  const Vec3 p = transform()->localPosition();
  const float x = SphereColliders->localPosition().x;
  // The groups sit 1 m below the body's pivot, so "+ 1" puts the bottom row on
  // the box's bottom face whatever the pivot (see the prefab).
  const float bottom = b.min().y - p.y + 1.0f;
  // With the pivot at y 1 and a box from 0 to 1.7, bottom is 0 and top is 1.7; the groups' origin
  // is then at world 0, so both rows meet the box's faces.
  const float top = b.max().y - p.y + 1.0f;
  const float front = b.max().z - p.z;
  const float back = b.min().z - p.z;
  engine::Transform* frontGroup = SphereColliders->GetChild(0);
  engine::Transform* backGroup = SphereColliders->GetChild(1);
  engine::Transform* bottomGroup = SphereColliders->GetChild(2);

  engine::GameObject* bottomFront = CreateEdgeSphere(Vec3(x, bottom, front), bottomGroup);
  engine::GameObject* bottomBack = CreateEdgeSphere(Vec3(x, bottom, back), bottomGroup);
  engine::GameObject* topFront = CreateEdgeSphere(Vec3(x, top, front), frontGroup);
  CreateEdgeSphere(Vec3(x, top, back), backGroup);  // a collider only, in no list
  BottomSpheres.push_back(bottomFront);
  BottomSpheres.push_back(bottomBack);
  FrontSpheres.push_back(topFront);

  // Measured in world space but used as a local step, so the groups must be unscaled. A 1.7 m box
  // gives 0.17 m.
  const float h = std::fabs(bottomFront->transform()->position().y - topFront->transform()->position().y) / 10.0f;
  // Reusing a bottom-group position here relies on the groups' shared origin. FrontSpheres ends
  // with 10 entries: the top one, then nine going up from one step above the bottom corner.
  CreateMiddleSpheres(bottomFront->transform()->localPosition(), Vec3(0, 1, 0), h, 10, FrontSpheres, frontGroup);
  CreateMiddleSpheres(bottomBack->transform()->localPosition(), Vec3(0, 1, 0), h, 10, BackSpheres, backGroup);
  const float d = std::fabs(bottomFront->transform()->position().z - bottomBack->transform()->position().z) / 5.0f;
  CreateMiddleSpheres(bottomBack->transform()->localPosition(), Vec3(0, 0, 1), d, 5, BottomSpheres, bottomGroup);
}

engine::Camera* CharacterController::MainCamera() {
  engine::Camera* eyes = eyes_.Get();
  // A camera that was disabled or lost its tag is looked up anew.
  if (!eyes || !eyes->isActiveAndEnabled() || !eyes->gameObject()->CompareTag("MainCamera")) {
    eyes = engine::Camera::main();
    eyes_ = eyes;
  }
  return eyes;
}

void CharacterController::_Move(float speed, float speedGraph, bool forwardBlocked, bool sidewaysBlocked) {
  const auto& stick = MobileController::Instance()->MovmentJoystick;
  const float v = forwardBlocked ? 0.0f : MobileController::VerticalOf(stick);
  const float h = sideSteps && !sidewaysBlocked ? MobileController::HorizontalOf(stick) : 0.0f;
  // Shortens a step but keeps its direction: 0.25 m is scaled by 0.4 to 0.1 m.
  auto slide = [this](Vec3 step) {
    const float length = glm::length(step);
    if (length > kMaxStep) step *= kMaxStep / length;
    transform()->Translate(step, false);
  };
  if (h == 0.0f) {
    slide(Vec3(0, 0, 1) * v * speed * speedGraph * engine::Time::deltaTime());
    return;
  }
  Vec3 way(h, 0, v);
  // A full diagonal (1, 1) becomes about (0.71, 0.71), so it is no faster than straight ahead; a
  // light push such as (0.3, 0.4) keeps its length of 0.5.
  if (glm::length(way) > 1.0f) way = glm::normalize(way);
  slide(way * speed * speedGraph * engine::Time::deltaTime());
}

void CharacterController::RotateX(float /*speed*/, float speedGraph) {
  MobileController* mc = MobileController::Instance();
  const float dt = engine::Time::deltaTime();
  // Past straight up or down the view would turn over; the pitch stops at a
  // comfortable limit instead.
  rotY = std::clamp(rotY + MobileController::VerticalOf(mc->RotateJoystick) * -kTurnRate * lookSensitivity * dt,
                    -kMaxPitch, kMaxPitch);
  if (engine::Camera* eyes = MainCamera()) eyes->transform()->setLocalEulerAngles(Vec3(rotY, 0, 0));
  // This frame's turn alone, whereas rotY is a running total. Full right for 0.02 s at sensitivity
  // 1 and speedGraph 0.5 gives 1 degree.
  rotX = dt * MobileController::HorizontalOf(mc->RotateJoystick) * kTurnRate * lookSensitivity * speedGraph;
  transform()->Rotate(transform()->up() * rotX, false);
}

}  // namespace ravo_games
