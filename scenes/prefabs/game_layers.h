#pragma once
// The game's named object layers. The enemy sees colliders on the player
// layer and is blocked by colliders on the obstacle layer: walls, doors and
// furniture go there; floors, trigger mats and keys do not (the line of sight
// runs down to the player's feet, so a floor on it would hide the player).

#include "engine/core/layers.h"

namespace scenes {

inline constexpr int kPlayerLayer = 8;    ///< "Player": the player's collider
inline constexpr int kEnemyLayer = 9;     ///< "Enemy": the enemy's own collider
inline constexpr int kObstacleLayer = 10; ///< "Obstacle": what hides the player from the enemy

/// Names the layers above in the current run (idempotent).
inline void NameGameLayers() {
  engine::Layers::SetName(kPlayerLayer, "Player");
  engine::Layers::SetName(kEnemyLayer, "Enemy");
  engine::Layers::SetName(kObstacleLayer, "Obstacle");
}

}  // namespace scenes
