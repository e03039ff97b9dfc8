#pragma once
// The game scene's hints: the hint button and the on-screen mark over the
// play interface, and the HintGiver that knows where each key of the house
// hides (game/level/hint_giver.h).

#include "engine/core/game_object.h"
#include "game/house/house_data.h"
#include "scenes/house_builder.h"

namespace ravo_games {
class UIManager;
}

namespace scenes {

void AddHints(ravo_games::UIManager& ui, const house::HouseData& data, const BuiltHouse& built, engine::GameObject& player);

}  // namespace scenes
