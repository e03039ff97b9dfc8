/*
 * Walks the player while the body's Move flag is set, testing for obstacles by raycast before each
 * slide. Each update reads the walking stick, drops a blocked direction and passes the rest to the
 * body's _Move at a speed shaped by the animation's progress. Once the flag clears, it resets the
 * animator's Move parameter and stops the footsteps.
 */
#include "game/player/move.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/framework/sound_manager.h"
#include "game/player/character_controller.h"
#include "game/player/character_state.h"
#include "game/player/mobile_controller.h"
#include "game/player/transition_parameter.h"

namespace ravo_games {

void Move::OnEnter(CharacterState&, engine::AnimatorStateInfo, engine::Animator&) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound->Moving) sound->PlayFootSteps(AudioSourcesNames::PLAYER);
}

void Move::UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                         engine::Animator& animator) {
  ControlledMove(*characterState.GetCharacterController(animator), stateInfo, animator);
}

void Move::OnExit(CharacterState&, engine::AnimatorStateInfo, engine::Animator& animator) {
  animator.SetBool(ToName(TransitionParameter::Move), false);
}

void Move::ControlledMove(CharacterController& cc, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) {
  if (cc.Move) {
    const auto& stick = MobileController::Instance()->MovmentJoystick;
    const float v = MobileController::VerticalOf(stick);
    if (cc.sideSteps) {
      const float h = MobileController::HorizontalOf(stick);
      const bool front = v >= kForwardThreshold && CheckFront(cc, animator);
      const bool side = std::fabs(h) >= kForwardThreshold && CheckSide(cc, h > 0);
      // One blocked direction leaves the other usable: with a wall ahead and a clear right side, a
      // diagonal push slides the body right along the wall. Pushes under the threshold are not
      // tested.
      if (!front || !side) cc._Move(Speed, SpeedGraph.Evaluate(stateInfo.normalizedTime), front, side);
      return;
    }
    // Only forward input is checked: backing away from a wall is never blocked.
    if (v >= kForwardThreshold && CheckFront(cc, animator)) return;
    cc._Move(Speed, SpeedGraph.Evaluate(stateInfo.normalizedTime));
    return;
  }
  animator.SetBool(ToName(TransitionParameter::Move), false);
  SoundManager::Instance()->StopFootSteps(AudioSourcesNames::PLAYER);
}

bool Move::CheckFront(CharacterController& cc, engine::Animator& animator) {
  const engine::Vec3 forward = cc.transform()->forward();
  // The first sphere to hit decides, and the top one comes first, so an obstacle reaching that
  // high is judged before a low stair. An empty list blocks nothing.
  for (engine::GameObject* sphere : cc.FrontSpheres) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(sphere->transform()->position(), forward, hit, BlockDistance)) continue;
    engine::GameObject* other = hit.collider->gameObject();
    if (other->CompareTag("Stair")) {
      engine::Log::Info(other->name());
      cc.ClimbStairs = true;
      animator.SetBool(ToName(TransitionParameter::ClimbStair), true);
    }
    // A stair blocks too: the slide stops, and the ClimbStairs ability does the lifting.
    return true;
  }
  return false;
}

bool Move::CheckSide(CharacterController& cc, bool right) {
  const engine::Vec3 way = cc.transform()->right() * (right ? 1.0f : -1.0f);
  float half = 0.3f;
  if (auto* box = cc.GetComponent<engine::BoxCollider>()) half = 0.5f * box->size().x;
  for (float height : {0.3f, 1.2f}) {
    const engine::Vec3 from = cc.transform()->position() + engine::Vec3(0, height, 0);
    // The ray starts on the body's centre line, so half the width is added to reach BlockDistance
    // past its side. All hits are taken because the body's own box or a trigger could come before
    // a wall.
    engine::Physics::RaycastAllNonAlloc(from, way, sideHits_, half + BlockDistance);
    for (const engine::RaycastHit& hit : sideHits_) {
      if (hit.collider->gameObject() == cc.gameObject() || hit.collider->isTrigger()) continue;
      return true;
    }
  }
  return false;
}

}  // namespace ravo_games
