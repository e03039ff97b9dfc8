#pragma once
// What the game scene adds in Hard: a noise source on every door leaf,
// closet leaf, drawer and lid of the house, and the player's running heard,
// each with its radius from the house data's "hard" section; the closets built
// to hide in (GamePrefabs with hiding) learn who the player is. In the other
// difficulties nothing is added and nothing listens.

#include "engine/core/game_object.h"
#include "game/house/house_data.h"
#include "scenes/house_builder.h"

namespace scenes {

void AddHardMode(const house::HouseData& data, const BuiltHouse& built, engine::GameObject& player);

}  // namespace scenes
