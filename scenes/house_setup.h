#pragma once
// The house's data file as the game scene uses it: its levels, its enemy, its
// prefabs, and the screen shown when it cannot be read.

#include <string>

#include <vector>

#include "engine/core/run.h"
#include "game/house/house_load.h"
#include "game/level/lvl.h"
#include "scenes/house_builder.h"
#include "scenes/house_options.h"
#include "scenes/prefabs/enemy_prefab.h"

namespace ravo_games {
class LevelManager;
class OutOfHouseReturn;
}  // namespace ravo_games

namespace scenes {

/// The house of the current run, read once: the data, or the messages saying
/// why it could not be read. Broken content rules are logged as errors once.
const house::LoadResult& RunHouse();

/// The level manager's levels: each level's start point in `built`, its keys,
/// time-out and whether it opens with its cutscene. Every time-out is
/// multiplied by `timeOutFactor` (Hard's shorter countdowns), rounded, at least 1 s.
std::vector<ravo_games::Lvl> HouseLevels(const house::HouseData& data, const BuiltHouse& built, float timeOutFactor = 1);
/// Where the house data puts the enemy, and how far and wide it sees.
EnemyPost HouseEnemyPost(const house::HouseData& data);
EnemySight HouseEnemySight(const house::HouseData& data);
/// Watches the player of `levels` for leaving the house (out_of_house_return.h):
/// one box per room of `data`, on an object of its own. Returns the watcher.
ravo_games::OutOfHouseReturn* WatchPlayerInHouse(const house::HouseData& data, ravo_games::LevelManager& levels);
/// The prefabs of the game's objects for the house builder (house_prefabs.cpp).
/// With `hiding` (Hard), the closets the house marks as places to hide have
/// room for a body inside.
HousePrefabs GamePrefabs(const house::HouseData& data, bool hiding = false);
/// What the game scene shows when its house cannot be read: the messages on a
/// dark screen (they are in the log too), instead of a house.
void BuildHouseErrorScreen(const std::vector<std::string>& errors);

}  // namespace scenes
