#pragma once
// The behaviour on each of the player's animation states: runs its abilities,
// in list order, when the state is entered, every frame while it runs, and
// when it is left.

#include <memory>
#include <vector>

#include "engine/anim/state_behaviour.h"
#include "engine/core/object_life.h"
#include "game/player/state_data.h"

namespace ravo_games {

class CharacterController;

class CharacterState : public engine::StateBehaviour {
 public:
  std::vector<std::shared_ptr<StateData>> ListAbilityData;  ///< editor setting
  /// Cache of the body; filled on first use.
  engine::WeakRef<CharacterController> characterController;

  /// The body on the animator's own object (cached).
  CharacterController* GetCharacterController(engine::Animator& animator);
  void UpdateAll(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator);

  void OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, engine::AnimatorStateInfo stateInfo, int layerIndex) override;
};

}  // namespace ravo_games
