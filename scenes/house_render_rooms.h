#pragma once
// Tells the renderer the rooms of the built house (engine/render/render_rooms.h):
// each room's box, the gap of every doorway and opening with the door leaf
// that shuts it, and the rooms each of the house's meshes stands in. Rooms that
// walls and shut doors hide from the camera are then not drawn. What the house
// did not build (the player, the enemy, the interface) is drawn wherever the
// camera is.

#include "game/house/house_data.h"
#include "scenes/house_builder.h"

namespace scenes {

/// Call once the house is built, before anything in it moves.
void SetUpRenderRooms(const house::HouseData& data, const BuiltHouse& built);

}  // namespace scenes
