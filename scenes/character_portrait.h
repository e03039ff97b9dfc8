#pragma once
// The game scene's framed picture of the character chosen in the menu.

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace scenes {

/// A framed picture of the character chosen in the menu, at `position`, facing
/// along `yaw` degrees (its picture faces -z before the turn).
engine::GameObject* BuildCharacterPortrait(engine::Vec3 position, float yaw);

}  // namespace scenes
