/*
 * Swings a door in small timed rotations and shakes it when it may not open. Awake gives a single
 * door two door way volumes, or prepares tap colliders when UseRaycast is set, and makes the body
 * kinematic. Open and Close start their routines on the door itself, while Shake is returned for
 * the caller to start. The routines keep IsClosed and CanClick up to date and raise events by
 * which UIManager switches its buttons off and on.
 */
#include "game/objects/door.h"

#include <string>

#include "engine/core/check.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/game_event_manager.h"
#include "game/objects/door_detector.h"
#include "game/objects/door_nav_block.h"
#include "game/objects/highlight_flash.h"
#include "game/objects/item_tag.h"
#include "game/objects/stepped_motion.h"

namespace ravo_games {

namespace {
// Used to index a Vec3, so the enumerators must keep the values 0, 1 and 2 for X, Y and Z.
int AxisIndex(RotationAxe axe) { return static_cast<int>(axe); }

engine::Vec3 AxisVector(RotationAxe axe) {
  switch (axe) {
    case RotationAxe::X: return engine::kRight;
    case RotationAxe::Y: return engine::kUp;
    case RotationAxe::Z: return engine::kForward;
  }
  return engine::kForward;
}
}  // namespace

void Door::Awake() {
  MyTransform = transform();
  gameObject()->setTag(TagName(ItemTag::Door));
  if (IsSingle && !UseRaycast) {
    CreateDoorTrigger(+1);
    CreateDoorTrigger(-1);
  }
  if (UseRaycast) {
    if (transform()->childCount() > 0) {
      engine::GameObject* first = transform()->GetChild(0)->gameObject();
      if (first->name().find("Handle") != std::string::npos) DoorHandle = first;
    }
    if (UseHandle) {
      if (DoorHandle) {
        if (!DoorHandle->GetComponent<engine::Rigidbody>()) DoorHandle->AddComponent<engine::BoxCollider>();
        DoorHandle->setTag(TagName(ItemTag::Door_Handle));
      }
    } else if (!GetComponent<engine::Rigidbody>()) {
      gameObject()->AddComponent<engine::BoxCollider>();
    }
  }
  // This comes after the collider test above, which takes a missing Rigidbody as the sign to add a
  // BoxCollider; a body added earlier would suppress that collider.
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
  body->setIsKinematic(true);
  body->setUseGravity(false);
  CanClick = true;
  // Free-standing doors may close their door way to the hunting enemy.
  if (IsSingle && !GetComponent<DoorNavBlock>()) gameObject()->AddComponent<DoorNavBlock>();
}

void Door::Open() { StartCoroutine(OpenCoro()); }

void Door::Close() { StartCoroutine(CloseCoro()); }

void Door::CreateDoorTrigger(float z) {
  auto* volume = engine::GameObject::Create("DoorTrigger");
  // Parented keeping its world placement: it starts aligned with the world axes
  // and turns with the door from then on.
  volume->transform()->SetParent(transform(), true);
  engine::Vec3 at = TriggerColliderPos;
  // Only the chosen axis is mirrored: with (0, 1, 2) and axis Z, a z of -1 puts the volume at (0,
  // 1, -2) and IsInside becomes false.
  at[AxisIndex(TriggerColliderPosAxe)] *= z;
  // Set after parenting, because keeping the world placement recomputes the local position.
  volume->transform()->setLocalPosition(at);
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->setSize(kTriggerSize);
  box->setIsTrigger(true);
  volume->AddComponent<DoorDetector>()->IsInside = z > 0;
  volume->setTag(kDoorTriggerTag);
}

engine::Routine Door::OpenCoro() {
  if (UseRaycast) StartCoroutine(FlashAnimation());
  float elapsed = 0;
  const float angle = doorDir == DoorDir::Right ? -kSwingDegrees : kSwingDegrees;
  CanClick = false;
  GameEventManager::Instance()->OnClosetBtnClicked(false, index);
  while (elapsed < kSwingSeconds) {
    co_await engine::WaitForSeconds{kMotionStepWait};
    elapsed += engine::Time::deltaTime();
    RotateEuler(angle);
  }
  // Listeners of this event still see the old IsClosed and CanClick. No wait follows before both
  // are set, so the routine does not pause between the two states.
  GameEventManager::Instance()->OnClosetBtnClicked(true, index);
  IsClosed = false;
  CanClick = true;
}

engine::Routine Door::CloseCoro() {
  if (UseRaycast) StartCoroutine(FlashAnimation());
  float elapsed = 0;
  const float angle = doorDir == DoorDir::Right ? kSwingDegrees : -kSwingDegrees;
  CanClick = false;
  GameEventManager::Instance()->OnClosetBtnClicked(false, index);
  while (elapsed < kSwingSeconds) {
    elapsed += engine::Time::deltaTime();
    // Closing turns the leaf before each wait, whereas OpenCoro waits first, so the last wait here
    // passes with the leaf already at rest.
    RotateEuler(angle);
    co_await engine::WaitForSeconds{kMotionStepWait};
  }
  GameEventManager::Instance()->OnClosetBtnClicked(true, index);
  IsClosed = true;
  CanClick = true;
}

void Door::RotateEuler(float openAngle) {
  KH_CHECK(MyTransform, "a door swings only once it has set up");
  engine::Vec3 euler = MyTransform->localEulerAngles();
  // openAngle is a rate, not a step: 90 with a frame time of 0.02 s adds 1.8 degrees.
  euler[AxisIndex(rotationAxe)] += openAngle * ClampedFrameTime();
  MyTransform->setLocalEulerAngles(euler);
}

void Door::HandleTrigersStatue(bool statue) {
  // This reaches every direct child, so a handle or other part is switched along with the door way
  // volumes.
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(statue);
}

engine::Routine Door::FlashAnimation() { return FlashHighlight(GetComponent<engine::MeshRenderer>()); }

// Runs on the caller's component, so the door may be gone at a wake-up.
engine::Routine Door::Shake() {
  engine::WeakRef<Door> self = this;
  isShake = true;
  // Copied before the first wait; after a wait, members are reached only through self.
  const engine::Vec3 axis = AxisVector(ShakeAxe);
  GameEventManager::Instance()->OnDoorShake(false);
  // The turns add up to zero: with kShakeDegrees at 2 the door stands at -2, 0, -2 and 0, ending
  // where it began.
  const float turns[] = {-kShakeDegrees, kShakeDegrees, -kShakeDegrees, kShakeDegrees};
  for (int i = 0; i < 4 && self; ++i) {
    self->transform()->Rotate(axis, turns[i], false);
    // No wait follows the fourth turn, so the button comes back in the same step.
    if (i < 3) co_await engine::WaitForSeconds{kShakeStepSeconds};
  }
  if (self) {
    self->HandleTrigersStatue(true);
    self->isShake = false;
  }
  // Raised even for a door that went away meanwhile: the door button must come back.
  GameEventManager::Instance()->OnDoorShake(true);
}

}  // namespace ravo_games
