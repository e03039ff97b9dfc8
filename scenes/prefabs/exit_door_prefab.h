#pragma once
// The exit door of a level: a door (see door_prefab.h) worked from the door
// button only, that opens with exactly the level's keys and then passes the
// level (NeedKey set); without them it shakes. It is told apart by its
// colour and a green lamp over the frame.

#include "engine/core/game_object.h"
#include "scenes/prefabs/door_prefab.h"

namespace scenes {

struct ExitDoorPrefabSettings {
  float width = 1.0f;   ///< metres, the leaf
  float height = 2.1f;  ///< metres, the leaf
  ravo_games::DoorDir dir = ravo_games::DoorDir::Right;
  engine::Color color{0.45f, 0.12f, 0.10f, 1};
  float wallGapWidth = 0, wallGapHeight = 0;  ///< as DoorPrefabSettings
};

/// Builds an exit door inside a construction batch; returns the root, named "ExitDoor".
engine::GameObject* BuildExitDoor(const Placement& where, const ExitDoorPrefabSettings& settings = {});

}  // namespace scenes
