#pragma once
// A floor slab (solid, walked on, baked into the navigation mesh) or a ceiling
// (drawn only) of one room; both darken towards the walls.

#include "engine/core/game_object.h"
#include "game/house/house_walls.h"

namespace scenes {

engine::GameObject* BuildFloor(engine::Transform* parent, const house::SolidBox& box);

}  // namespace scenes
