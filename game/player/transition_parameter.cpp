/*
 * Turns enumeration members into the strings by which the abilities address animator parameters.
 */
#include "game/player/transition_parameter.h"

namespace ravo_games {

const char* ToName(TransitionParameter parameter) {
  // There is no default label, so a compiler can warn about an unhandled new member; a cast value
  // such as 7 reaches the final return.
  switch (parameter) {
    case TransitionParameter::Move: return "Move";
    case TransitionParameter::Jump: return "Jump";
    case TransitionParameter::ForceTransition: return "ForceTransition";
    case TransitionParameter::Grounded: return "Grounded";
    case TransitionParameter::TransitionIndex: return "TransitionIndex";
    case TransitionParameter::Rotate: return "Rotate";
    case TransitionParameter::ClimbStair: return "ClimbStair";
  }
  return "";
}

}  // namespace ravo_games
