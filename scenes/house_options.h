#pragma once
// The house as the command line names it: which data file the game scene
// builds, and the checking tool. The rest of the house's setup is in
// house_setup.h, below the application's reach.

#include <string>

#include "engine/core/run.h"

namespace scenes {

/// The house data file the game scene builds in `run` (default: the shipped
/// assets/house/house.json). Takes effect when the run's house is first loaded.
void SetHousePath(engine::Run& run, std::string path);

/// `keyhouse house check FILE`: prints load errors, broken content rules and
/// the levels the game's navigation mesh cannot pass (or "no problems found");
/// returns the exit code, 0 clean, 1 otherwise.
int RunHouseCheck(const std::string& path);

}  // namespace scenes
