#pragma once
// The player's animation controller, built in code: its states, the
// transitions on "Move", "Rotate" and "ClimbStair", and the abilities
// standing in each state.
//
//   Idle        [Idle]                      stands; starts walking and turning
//   Move        [Move, RotateDetector]      walks; a turn takes it to MoveRotate
//   Rotate      [Rotate]                    turns in place
//   MoveRotate  [Move, Rotate]              walks and turns
//   ClimbStair  [ClimbStairs, Idle]         one lift; Idle picks the next state
//
// Nothing lowers "Rotate" while a turning state runs, so once the player has
// turned the controller stays in Rotate or MoveRotate, which with the turning
// stick at rest behave as Idle and Move. A turning state is never left and
// re-entered on a timer: every re-entry would cost a frame without turning,
// a visible hitch on a held stick.

#include <memory>

#include "engine/anim/animator_controller.h"
#include "game/player/climb_stairs.h"
#include "game/player/idle.h"
#include "game/player/move.h"
#include "game/player/rotate.h"
#include "game/player/rotate_detector.h"

namespace ravo_games {

/// The walk as tuned for a phone.
inline constexpr float kWalkSpeed = 1.8f;      ///< metres per second at full stick
inline constexpr float kBlockDistance = 0.35f;  ///< metres kept between the body and what is ahead

struct PlayerAnimation {
  std::shared_ptr<engine::AnimatorController> controller;
  // The ability assets standing in the states (shared by them).
  std::shared_ptr<Idle> idle;
  std::shared_ptr<Move> move;
  std::shared_ptr<Rotate> rotate;
  std::shared_ptr<RotateDetector> rotateDetector;
  std::shared_ptr<ClimbStairs> climbStairs;
};

/// A new controller asset with new ability assets. Make it once per run and
/// share it between scene loads, like any asset.
PlayerAnimation MakePlayerAnimation();

}  // namespace ravo_games
