#pragma once
// The house's data file as the game scene uses it, and its checking tool.

#include <string>

#include <vector>

#include "engine/core/run.h"
#include "game/house/house_load.h"
#include "game/level/lvl.h"
#include "scenes/house_builder.h"
#include "scenes/prefabs/enemy_prefab.h"

namespace scenes {

/// The house data file the game scene builds in `run` (default: the shipped
/// assets/house/house.json). Takes effect when the run's house is first loaded.
void SetHousePath(engine::Run& run, std::string path);
/// The house of the current run, read once: the data, or the messages saying
/// why it could not be read. Broken content rules are logged as errors once.
const house::LoadResult& RunHouse();

/// `keyhouse house check FILE`: prints load errors and broken content rules
/// (or "no problems found"); returns the exit code, 0 clean, 1 otherwise.
int RunHouseCheck(const std::string& path);

/// The level manager's levels: each level's start point in `built`, its keys,
/// time-out and whether it opens with its cutscene.
std::vector<ravo_games::Lvl> HouseLevels(const house::HouseData& data, const BuiltHouse& built);
/// Where the house data puts the enemy, and how far and wide it sees.
EnemyPost HouseEnemyPost(const house::HouseData& data);
EnemySight HouseEnemySight(const house::HouseData& data);
/// The prefabs of the game's objects for the house builder (house_prefabs.cpp).
HousePrefabs GamePrefabs(const house::HouseData& data);
/// What the game scene shows when its house cannot be read: the messages on a
/// dark screen (they are in the log too), instead of a house.
void BuildHouseErrorScreen(const std::vector<std::string>& errors);

}  // namespace scenes
