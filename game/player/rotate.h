#pragma once
// Turning: yaws the body and pitches the camera with the turning stick, and
// lets a walk start while turning.

#include "game/player/speed_curve.h"
#include "game/player/state_data.h"

namespace ravo_games {

class Rotate : public StateData {
 public:
  float Speed = 1.0f;  ///< editor setting; the turn does not use it
  SpeedCurve SpeedGraph = SpeedCurve::Constant(1.0f);  ///< yaw factor by normalised state time (editor setting)
  bool Constante = false;  ///< editor setting; nothing reads it

  void OnEnter(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
  void UpdateAbility(CharacterState& characterState, engine::AnimatorStateInfo stateInfo,
                     engine::Animator& animator) override;
  void OnExit(CharacterState& characterState, engine::AnimatorStateInfo stateInfo, engine::Animator& animator) override;
};

}  // namespace ravo_games
