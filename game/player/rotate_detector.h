#pragma once
// Watches for a turn to start from a state that does not turn itself (walking).

#include "game/player/state_data.h"

namespace ravo_games {

class RotateDetector : public StateData {
 public:
  void OnEnter(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
  void UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                     engine::Animator& animator) override;
  void OnExit(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
};

}  // namespace ravo_games
