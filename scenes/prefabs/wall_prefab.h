#pragma once
// A wall piece of the house: a solid box on the obstacle layer (it blocks the
// enemy's view), in its room's colour, darkening where it meets floor,
// ceiling and the next wall.

#include "engine/core/game_object.h"
#include "game/house/house_walls.h"

namespace scenes {

engine::GameObject* BuildWall(engine::Transform* parent, const house::SolidBox& box);

}  // namespace scenes
