#pragma once
// A mixed cabinet (the kitchen's): drawers over a cupboard door, all tapped.
// Its drawers slide like a chest's, but only while some chest of drawers is
// active in the scene (the chests move every drawer that is tapped). Its door
// opens on its handle, and only with exactly the level's keys, as every
// cabinet door does: keep keys in its drawers, not behind its door.
//
// Root "MixedCabinet" at the placement (the middle of its front on the floor)
// with ravo_games::MixClosetHandler and DrawerSpeed; children "CabinetDrawer0",
// ... (trays as in chest_prefab.h), "CabinetDoor" (hinged at its right edge,
// first child "Handle") and "Body".

#include "engine/core/game_object.h"
#include "scenes/prefabs/placement.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

struct MixedCabinetPrefabSettings {
  int drawers = 2;      ///< [Limit: 1..4] side by side over the door
  float width = 1.0f;   ///< metres
  float height = 0.9f;  ///< metres
  float depth = 0.5f;   ///< metres
  float openDistance = 2.5f;  ///< drawer slide speed, metres a second
  engine::Color color{0.80f, 0.78f, 0.70f, 1};
};

/// Builds a mixed cabinet inside a construction batch; returns the root.
engine::GameObject* BuildMixedCabinet(const Placement& where, const MixedCabinetPrefabSettings& settings = {});

}  // namespace scenes
