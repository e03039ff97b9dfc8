/*
 * Turns the body's Move and Rotate flags into animator parameters, which the transitions then act
 * on. It only raises these two; lowering Move is left to the Move ability.
 */
#include "game/player/idle.h"

#include "game/player/character_controller.h"
#include "game/player/character_state.h"
#include "game/player/transition_parameter.h"

namespace ravo_games {

void Idle::OnEnter(CharacterState&, engine::AnimatorStateInfo, engine::Animator& animator) {
  animator.SetBool(ToName(TransitionParameter::Jump), false);
}

void Idle::UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo, engine::Animator& animator) {
  CharacterController* cc = characterState.GetCharacterController(animator);
  // Tested separately, so both can be raised in the same frame.
  if (cc->Move) animator.SetBool(ToName(TransitionParameter::Move), true);
  if (cc->Rotate) animator.SetBool(ToName(TransitionParameter::Rotate), true);
}

void Idle::OnExit(CharacterState&, engine::AnimatorStateInfo, engine::Animator&) {}

}  // namespace ravo_games
