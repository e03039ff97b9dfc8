/*
 * Raises "Rotate" from the body's turn flag while its state updates and lowers it when the state
 * is left.
 */
#include "game/player/rotate_detector.h"

#include "game/player/character_controller.h"
#include "game/player/character_state.h"
#include "game/player/transition_parameter.h"

namespace ravo_games {

void RotateDetector::OnEnter(CharacterState&, engine::AnimatorStateInfo, engine::Animator&) {}

void RotateDetector::UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo,
                                   engine::Animator& animator) {
  // Only raises the parameter: a turn wanted for a single frame stays requested after the flag
  // drops, until OnExit clears it.
  if (characterState.GetCharacterController(animator)->Rotate)
    animator.SetBool(ToName(TransitionParameter::Rotate), true);
}

void RotateDetector::OnExit(CharacterState&, engine::AnimatorStateInfo, engine::Animator& animator) {
  animator.SetBool(ToName(TransitionParameter::Rotate), false);
}

}  // namespace ravo_games
