#pragma once
// Names of the player's animation-controller parameters, and the walking
// directions. A member's name is, letter for letter, the parameter's name.

#include <cstdint>

namespace ravo_games {

enum class TransitionParameter : std::int32_t {
  Move = 0,
  Jump = 1,
  ForceTransition = 2,
  Grounded = 3,
  TransitionIndex = 4,
  Rotate = 5,
  ClimbStair = 6,
};

/// The parameter name of a member ("Move", "ClimbStair", ...); "" for a value outside the enumeration.
const char* ToName(TransitionParameter parameter);

enum class MoveTypes : std::int32_t { MOVE_FORWARD = 0, MOVE_BACKWARD = 1 };

}  // namespace ravo_games
