#pragma once
// The scenes of the game, registered with a run by build index and name.

#include <string>

#include "engine/core/run.h"

namespace scenes {

/// Registers every scene of the game with `run`.
void RegisterAll(engine::Run& run);
/// Name of the scene the game starts in when no --scene is given.
std::string DefaultSceneName();

}  // namespace scenes
