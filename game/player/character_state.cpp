#include "game/player/character_state.h"

#include "game/player/character_controller.h"

namespace ravo_games {

CharacterController* CharacterState::GetCharacterController(engine::Animator& animator) {
  // The behaviour is shared by every animator running the asset, so the cache
  // is checked against the animator's own object before it is trusted.
  CharacterController* cached = characterController.Get();
  if (!cached || cached->gameObject() != animator.gameObject()) {
    cached = animator.gameObject()->GetComponent<CharacterController>();
    characterController = cached;
  }
  return cached;
}

void CharacterState::UpdateAll(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                               engine::Animator& animator) {
  for (const auto& ability : ListAbilityData) ability->UpdateAbility(characterState, stateInfo, animator);
}

void CharacterState::OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo stateInfo, int) {
  for (const auto& ability : ListAbilityData) ability->OnEnter(*this, stateInfo, animator);
}

void CharacterState::OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo stateInfo, int) {
  UpdateAll(*this, stateInfo, animator);
}

void CharacterState::OnStateExit(engine::Animator& animator, engine::AnimatorStateInfo stateInfo, int) {
  for (const auto& ability : ListAbilityData) ability->OnExit(*this, stateInfo, animator);
}

}  // namespace ravo_games
