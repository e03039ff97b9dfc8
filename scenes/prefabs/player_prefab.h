#pragma once
// The player, whole: the body with its rigid body, its 1.8 m x 0.5 m box
// collider tagged "Player", the CharacterController with its sphere groups,
// ManualInput, the Inventory, the Animator running the player's controller
// and the AudioSource the sound manager uses as PlayerAS; the main camera is a
// child at eye height. The pivot is at the feet.
//
// Its input comes from the scene's MobileController and VirtualInputManager
// (see BuildMobileControls in mobile_controls_prefab.h).

#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "game/level/key.h"

namespace scenes {

struct PlayerPrefab {
  static constexpr float kHeight = 1.8f;      ///< metres, the box collider
  static constexpr float kDepth = 0.5f;       ///< metres, width and depth of the box
  static constexpr float kEyeHeight = 1.6f;   ///< metres above the feet
  static constexpr float kSphereRadius = 0.05f;  ///< metres, the contact spheres
  static constexpr float kMass = 70.0f;       ///< kilograms
};

/// Builds the player at the origin, unrotated (inside a construction batch,
/// so its components wake with their settings). `key` is the shared key
/// counter its Inventory holds; `controller` the player's animation
/// controller asset (ravo_games::MakePlayerAnimation), made anew when null.
/// Returns the root, named "Player".
engine::GameObject* BuildPlayer(std::shared_ptr<ravo_games::Key> key,
                                std::shared_ptr<engine::AnimatorController> controller = nullptr);

}  // namespace scenes
