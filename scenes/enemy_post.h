#pragma once
// The enemy's post in the game scene.

#include "engine/core/game_object.h"

namespace scenes {

/// Places the enemy at its post in the game scene, hunting `player`: puts the
/// player's collider on the layer the enemy sees, makes the room solid (ground
/// to walk on, walls that hide the player) and gives the scene's sound manager
/// (when there is one already) the enemy's audio source. Call it after the
/// room is built.
void PostEnemy(engine::GameObject* player);

}  // namespace scenes
