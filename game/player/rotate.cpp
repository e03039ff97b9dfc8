/*
 * Passes the curve's yaw factor to the body's RotateX on each update, and raises "Move" when the
 * body wants to walk so a walk can start out of a turn.
 */
#include "game/player/rotate.h"

#include "game/player/character_controller.h"
#include "game/player/character_state.h"
#include "game/player/transition_parameter.h"

namespace ravo_games {

void Rotate::OnEnter(CharacterState& characterState, engine::AnimatorStateInfo, engine::Animator& animator) {
  // Checked on entry too, so a walk already held does not wait for the first update.
  if (characterState.GetCharacterController(animator)->Move) animator.SetBool(ToName(TransitionParameter::Move), true);
}

void Rotate::UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                           engine::Animator& animator) {
  CharacterController* cc = characterState.GetCharacterController(animator);
  if (cc->Move) animator.SetBool(ToName(TransitionParameter::Move), true);
  // With the default constant curve the factor is 1 however long the state has run.
  cc->RotateX(Speed, SpeedGraph.Evaluate(stateInfo.normalizedTime));
}

void Rotate::OnExit(CharacterState&, engine::AnimatorStateInfo, engine::Animator& animator) {
  animator.SetBool(ToName(TransitionParameter::Rotate), false);
}

}  // namespace ravo_games
