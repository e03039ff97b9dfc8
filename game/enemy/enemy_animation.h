#pragma once
// The enemy's animation controller asset: "Idle" while the agent stands,
// "Walk" while it walks (the bool "Walk" follows the agent's speed), and "Hit"
// from any state once the bool "Hit" is set (the strike after a catch).
//
// The states move the parts of the enemy's body by name, below the animator's
// object: "Body" (at the feet, the agent's base offset below the pivot; bobs
// while walking, rises with its breath while it stands), "Body/Head" (low and
// leading in the walk, twitching at the post, rearing back in the strike),
// "Body/Arm L" and "Body/Arm R" (drifting at the post, swinging in the walk,
// rising for the strike). A part that is missing is left alone.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace ravo_games {

/// Agent speeds above this (metres per second) play the walk.
inline constexpr float kEnemyWalkSpeed = 0.15f;

/// A new controller asset for one enemy.
std::shared_ptr<engine::AnimatorController> EnemyAnimatorController();

}  // namespace ravo_games
