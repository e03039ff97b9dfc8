#pragma once
// Standing still: starts walking and turning when the body wants to.

#include "game/player/state_data.h"

namespace ravo_games {

class Idle : public StateData {
 public:
  void OnEnter(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
  void UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                     engine::Animator& animator) override;
  void OnExit(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
};

}  // namespace ravo_games
