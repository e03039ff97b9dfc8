/*
 * Moves a hinged lid by handing its rigid body to physics for a fixed time; the lid's angle is
 * never measured. Awake looks up the body and hinge both motions use, and without them a motion
 * still runs its time and flips the flags.
 */
#include "game/objects/box_like_handler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/objects/item_tag.h"
#include "game/objects/stepped_motion.h"

namespace ravo_games {

void BoxLikeHandler::Awake() {
  if (Door) Door->gameObject()->setTag(TagName(ItemTag::Case));
  if (RotationAxe) {
    RotationAxeRB = RotationAxe->GetComponent<engine::Rigidbody>();
    RotationAxeHJ = RotationAxe->GetComponent<engine::HingeJoint>();
  }
  if (!RotationAxeRB || !RotationAxeHJ)
    engine::Log::Warning("BoxLikeHandler: " + gameObject()->name() + " has no lid with a rigid body and a hinge");
}

engine::Routine BoxLikeHandler::Open() {
  float elapsed = 0;
  CanClick = false;
  if (RotationAxeRB) {
    RotationAxeRB->setIsKinematic(false);
    RotationAxeRB->setUseGravity(false);
  }
  if (RotationAxeHJ) RotationAxeHJ->setUseMotor(true);
  // Each wake-up adds one frame's time, so at 0.02 s a frame the motor runs for 39 wake-ups (0.78
  // s).
  do {
    co_await engine::WaitForSeconds{kMotionStepWait};
    elapsed += engine::Time::deltaTime();
  } while (elapsed < kOpenSeconds);
  // The motor stays on, so freezing the body is what holds the lid open.
  if (RotationAxeRB) RotationAxeRB->setIsKinematic(true);
  CanClick = true;
  IsClosed = false;
}

engine::Routine BoxLikeHandler::Close() {
  float elapsed = 0;
  CanClick = false;
  if (RotationAxeRB) {
    RotationAxeRB->setIsKinematic(false);
    RotationAxeRB->setUseGravity(true);
  }
  if (RotationAxeHJ) RotationAxeHJ->setUseMotor(false);
  do {
    co_await engine::WaitForSeconds{kMotionStepWait};
    elapsed += engine::Time::deltaTime();
  } while (elapsed < kCloseSeconds);
  CanClick = true;
  IsClosed = true;
}

}  // namespace ravo_games
