#pragma once
// What a run has reached, in one line that two runs can be compared by:
//   state digest: 5e1f0c2a9b3d4e71 scene Game, frame 600, time 9800 ms, level 1, keys 2,
//     player (1250, 0, -3410) mm, enemies [(8200, 0, 4100)] mm, doors 14 (3 open)
// The number is a hash of everything listed, the state of every door included;
// positions count in whole millimetres, game time in milliseconds. What a scene lacks (no level manager,
// no player, no enemy) reads as "-" or an empty list.

#include <string>

#include "engine/core/run.h"

namespace scenes {

/// The digest line of `run` as it stands, "state digest: " included.
std::string StateDigest(engine::Run& run);

}  // namespace scenes
