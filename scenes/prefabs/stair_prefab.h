#pragma once
// A flight of steps, each a solid block from the floor up to its tread,
// tagged "Stair" so the player's body climbs it (each detection lifts the body
// half a step of about 0.17 m).

#include "engine/core/game_object.h"
#include "game/house/house_data.h"

namespace scenes {

engine::GameObject* BuildStairs(engine::Transform* parent, const house::Stairs& stairs);

}  // namespace scenes
