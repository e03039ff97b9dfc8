#pragma once
// Which level the game scene is at, as its level manager counts, and whether
// play is on, for drivers above the scenes (the random tester taking turns with the automatic player).

#include "engine/core/run.h"

namespace autoplay {

/// The level being played in `run`; past the last level it equals
/// LevelCount(run) (the end panel). -1 with no game scene loaded.
int CurrentLevel(engine::Run& run);
/// Whether play is on in `run`: the game's interface and the walking stick
/// shown, with no panel over them (a pause, the game over, the end).
bool InPlay(engine::Run& run);
/// How many levels the game scene of `run` has; 0 with no game scene loaded.
int LevelCount(engine::Run& run);

}  // namespace autoplay
