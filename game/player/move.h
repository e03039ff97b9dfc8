#pragma once
// Walking: slides the body with the walking stick, stops it in front of
// anything its front rays meet within BlockDistance (asking for a stair step
// when that is a "Stair"), and keeps the footsteps going. With side steps the
// stick's sideways push steps sideways too, stopped alike by what stands beside.

#include <vector>

#include "engine/physics/physics.h"
#include "game/player/speed_curve.h"
#include "game/player/state_data.h"

namespace ravo_games {

class CharacterController;

class Move : public StateData {
 public:
  /// Forward stick values at or above this run the front check.
  static constexpr float kForwardThreshold = 0.001f;

  float Speed = 1.0f;  ///< metres per second at full stick (editor setting)
  SpeedCurve SpeedGraph = SpeedCurve::Constant(1.0f);  ///< by normalised state time (editor setting)
  float BlockDistance = 0.3f;  ///< metres; length of the blocking rays (editor setting)

  void OnEnter(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
  void UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                     engine::Animator& animator) override;
  void OnExit(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;

  void ControlledMove(CharacterController& cc, engine::AnimatorStateInfo stateInfo, engine::Animator& animator);
  /// True when a front ray meets something within BlockDistance.
  bool CheckFront(CharacterController& cc, engine::Animator& animator);
  /// With side steps: true when something stands within BlockDistance of the
  /// body's side, to its right (`right`) or left.
  bool CheckSide(CharacterController& cc, bool right);

 private:
  std::vector<engine::RaycastHit> sideHits_;  // kept between frames: a side check allocates nothing
};

}  // namespace ravo_games
