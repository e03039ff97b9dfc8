#include "game/player/climb_stairs.h"

#include "game/player/character_controller.h"
#include "game/player/character_state.h"
#include "game/player/transition_parameter.h"

namespace ravo_games {

void ClimbStairs::OnEnter(CharacterState& characterState, engine::AnimatorStateInfo, engine::Animator& animator) {
  if (engine::Rigidbody* body = characterState.GetCharacterController(animator)->RIGID_BODY())
    body->setIsKinematic(true);
}

void ClimbStairs::UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo,
                                engine::Animator& animator) {
  CharacterController* cc = characterState.GetCharacterController(animator);
  if (!cc->ClimbStairs) return;
  if (engine::Rigidbody* body = cc->RIGID_BODY()) body->setPosition(body->position() + engine::Vec3(0, kStep, 0));
  cc->ClimbStairs = false;
  animator.SetBool(ToName(TransitionParameter::ClimbStair), false);
}

void ClimbStairs::OnExit(CharacterState& characterState, engine::AnimatorStateInfo, engine::Animator& animator) {
  CharacterController* cc = characterState.GetCharacterController(animator);
  if (engine::Rigidbody* body = cc->RIGID_BODY()) {
    body->setIsKinematic(false);
    // The lift moved the kinematic body 0.085 m within one step, which the
    // physics reads as a speed of several metres a second upwards; kept, it
    // would throw the player far above the step.
    body->setVelocity(engine::Vec3(0, 0, 0));
  }
  cc->ClimbStairs = false;
  animator.SetBool(ToName(TransitionParameter::ClimbStair), false);
}

}  // namespace ravo_games
