#pragma once
// The enemy's post in the game scene.

#include "engine/core/game_object.h"
#include "scenes/prefabs/enemy_prefab.h"

namespace scenes {

/// Places the enemy at `post` in the game scene, seeing as `sight` says and
/// hunting `player`: puts the player's collider on the layer the enemy sees and
/// gives the scene's sound manager (when there is one already) the enemy's
/// audio source. Call it after the house is built (its walls and floors are
/// solid and its walls on the obstacle layer).
void PostEnemy(engine::GameObject* player, const EnemyPost& post, const EnemySight& sight);

}  // namespace scenes
