#pragma once
// Putting what a piece is made of on the obstacle layer, so the enemy cannot
// see through it: every part with a solid collider (a door's leaf and frame, a
// closet's carcass and leaves, a chest, a sofa, a box) goes there. Trigger
// volumes (door-way mats, a closet's zone) stay off it, or a mat in front of a
// door would hide the player standing on it; keys stay off it too.

#include "engine/core/game_object.h"

namespace scenes {

/// Moves every object under `root` (itself included) that carries a solid
/// collider onto the obstacle layer; keys and their children are left alone.
void PutSolidsOnObstacleLayer(engine::GameObject* root);

}  // namespace scenes
