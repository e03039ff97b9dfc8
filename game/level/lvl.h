#pragma once
// One level of the house: where the player starts, how many keys open the
// exit door, how long the countdown lasts and whether a cutscene opens it.

#include <cstdint>

#include "engine/core/object_life.h"
#include "engine/core/transform.h"

namespace ravo_games {

struct Lvl {
  /// Start point of the player (position and rotation, world space); scene object.
  engine::WeakRef<engine::Transform> StartPos;
  /// Keys that open the exit door; exactly this many.
  std::int32_t NeededKeys = 0;
  /// Length of the level's countdown, seconds of game time.
  std::int32_t TimeOut = 0;
  /// The level opens with the cutscene of the same index.
  bool HasCutScene = false;
};

}  // namespace ravo_games
