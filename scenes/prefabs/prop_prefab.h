#pragma once
// The house's plain furniture, built from blocks: bed, table, desk, shelf,
// wardrobe, counter, bathtub, crib, chair. Solid, static (baked into the
// navigation mesh as obstacles), fronts facing the piece's yaw.

#include "engine/core/game_object.h"
#include "game/house/house_data.h"

namespace scenes {

/// Whether `prefab` is one of the plain pieces.
bool IsProp(const std::string& prefab);
/// The piece, unplaced (the caller sets its position and yaw).
engine::GameObject* BuildProp(const house::Furniture& piece);

}  // namespace scenes
