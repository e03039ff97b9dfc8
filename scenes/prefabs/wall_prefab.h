#pragma once
// A wall piece of the house: a solid box on the obstacle layer (it blocks the
// enemy's view), in its room's colour, darkening where it meets floor,
// ceiling and the next wall.

#include <vector>

#include "engine/core/game_object.h"
#include "game/house/house_walls.h"

namespace scenes {

engine::GameObject* BuildWall(engine::Transform* parent, const house::SolidBox& box);

/// The house's shell (house_shell.h) under one object: box colliders only, on
/// the obstacle layer like the walls, drawn nowhere and left out of the
/// navigation bake, so the rooms look and route as they did without it.
engine::GameObject* BuildShell(engine::Transform* parent, const std::vector<house::SolidBox>& boxes);

}  // namespace scenes
