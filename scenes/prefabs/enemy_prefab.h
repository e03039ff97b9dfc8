#pragma once
// The enemy: a tall dark figure with a head, long arms and glowing eyes (a red
// glow in front of them shows where it looks), standing at its post and
// hunting over the navigation mesh once the countdown runs out.
//
// One object carries everything the doors and the controller need: the
// "Enemy"-tagged collider with a kinematic body, the navigation agent, the
// field of view, the animator, the audio source (the sound manager's
// TulvoAS) and the AIController. Its pivot, where its sight starts, stands
// EnemySight::eyeHeight above its feet, and the line of sight runs from there
// down to the player's pivot at the player's feet. The view cone's lower edge
// meets the floor that far in front of it: below the reach of its arms, so a
// player it walks up to stays in view until it touches them.
//
// With the run's debug view on (--debug-view) its view cone is drawn faintly
// on the floor.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "game/enemy/ai_controller.h"
#include "scenes/prefabs/game_layers.h"

namespace scenes {

/// Metres from the enemy's feet up to its pivot (the agent's base offset), by
/// default. Its 90-degree cone reaches the floor this far ahead: lower than
/// the 0.6 m at which its body and the player's touch.
inline constexpr float kEyeHeight = 0.4f;

/// Where the enemy stands and which way it looks.
struct EnemyPost {
  engine::Vec3 feet{0, 0, 0};  ///< world position of its feet (on the floor)
  float heading = 0;           ///< yaw in degrees: 0 looks along +z, 90 along +x
};

/// What the enemy sees.
struct EnemySight {
  float radius = 8;   ///< metres
  float angle = 90;   ///< full opening of the cone, degrees
  std::uint32_t targetMask = engine::LayerMask::Of(kPlayerLayer);
  std::uint32_t obstacleMask = engine::LayerMask::Of(kObstacleLayer);
  float eyeHeight = kEyeHeight;  ///< metres from its feet up to its pivot
};


/// Builds the enemy at `post`, with `player` (the object of the player's
/// collider) as its target; `player` may be set later on the returned controller.
ravo_games::AIController* CreateEnemy(const EnemyPost& post, engine::GameObject* player, const EnemySight& sight = {});

}  // namespace scenes
