#pragma once
// An ability: a small step of the player's behaviour that stands in the
// ability list of one or more animation states. Abilities are shared data
// (one asset may stand in several states, of several animators); everything
// that changes lives in the body and in the animator.

#include "engine/anim/animator.h"
#include "engine/anim/state_behaviour.h"

namespace ravo_games {

class CharacterState;

class StateData {
 public:
  StateData() = default;
  virtual ~StateData() = default;
  StateData(const StateData&) = delete;
  StateData& operator=(const StateData&) = delete;

  virtual void OnEnter(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                       engine::Animator& animator) = 0;
  virtual void UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                             engine::Animator& animator) = 0;
  virtual void OnExit(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                      engine::Animator& animator) = 0;
};

}  // namespace ravo_games
