#pragma once
// Builds the house of a data file into the active scene: lit rooms (a colour
// per room, dark corners, warm lamps, fog), walls and floors the player walks
// on and the enemy cannot see through, stairs, furniture, the doors and hiding
// places with their keys, the marks over each exit, the start points and one
// cutscene per level.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline_asset.h"
#include "engine/core/game_object.h"
#include "game/house/house_data.h"

namespace scenes {

/// The cutscenes' camera path and activation track, bound to the cutscene camera.
inline constexpr const char* kCutsceneCameraTrack = "CutsceneCamera";

/// Makes the objects of the doors, hiding places and keys, placed where the
/// entry says (each stays a root object, as the game's tap dispatch needs);
/// unset or returning null: a plain block stands in.
struct HousePrefabs {
  /// A door of the house ("door" or "exit_door").
  std::function<engine::GameObject*(const house::Door&)> door;
  /// A hiding place (chest, closet, mixed_cabinet, sofa, box) with the keys it hides.
  std::function<engine::GameObject*(const house::Furniture&, const std::vector<const house::KeySpot*>& keys)> hidingPlace;
  /// A key in plain sight.
  std::function<engine::GameObject*(const house::KeySpot&)> key;
};

struct BuiltHouse {
  engine::GameObject* root = nullptr;
  std::vector<engine::Transform*> startPoints;  ///< one per level
  std::vector<std::shared_ptr<engine::TimelineAsset>> cutscenes;  ///< one per level (null where none)
  engine::GameObject* cutsceneCamera = nullptr;  ///< inactive; the cutscenes show it
  engine::GameObject* enemyPost = nullptr;       ///< where the enemy stands, turned as it looks
  std::map<std::string, engine::GameObject*> doors;      ///< by name
  std::map<std::string, engine::GameObject*> furniture;  ///< by name
  std::map<std::string, engine::GameObject*> keys;       ///< plain-sight keys by name
};

/// Eye height of the player above its feet, where each cutscene hands over.
inline constexpr float kHouseEyeHeight = 1.6f;

/// Builds `data` under a root object "House". Call inside the scene's build,
/// after ravo_games::SetUpGameWorld (which registers the game's tags).
BuiltHouse BuildHouse(const house::HouseData& data, const HousePrefabs& prefabs = {});

}  // namespace scenes
