#pragma once
// A sofa with its pillows: a tap lifts a pillow (it tilts up about 70° over a
// second, showing what lies under its front half), the next tap drops it back
// under gravity onto the seat, where it stays as it lands.
//
// Root "Sofa" at the placement (the middle of its front on the floor) with
// ravo_games::SofaHandler (CanClick set); its first children are the pillows
// "Pillow0", "Pillow1", ... (a pillow's place among the children is its
// index), then "Seat", "Back", "ArmL", "ArmR" (static). UnderPillow gives the
// spot on the seat a pillow hides.

#include "engine/core/game_object.h"
#include "scenes/prefabs/placement.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

struct SofaPrefabSettings {
  int pillows = 3;      ///< [Limit: 1..4]
  float width = 1.9f;   ///< metres
  engine::Color color = palette::kFabric;
  engine::Color pillowColor = palette::kCushion;
};

/// Builds a sofa inside a construction batch; returns the root.
engine::GameObject* BuildSofa(const Placement& where, const SofaPrefabSettings& settings = {});

/// Local position (in the sofa's space) on the seat under the front half of pillow `index`.
engine::Vec3 UnderPillow(const SofaPrefabSettings& settings, int index);

}  // namespace scenes
