#pragma once
// One step up a stair: while the state runs the body is kinematic (gravity
// does not pull it back); each stair request lifts it kStep once.

#include "game/player/state_data.h"

namespace ravo_games {

class ClimbStairs : public StateData {
 public:
  /// Metres lifted per stair request.
  static constexpr float kStep = 0.085f;

  void OnEnter(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
  void UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                     engine::Animator& animator) override;
  void OnExit(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
};

}  // namespace ravo_games
