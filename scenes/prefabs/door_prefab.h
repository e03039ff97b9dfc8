#pragma once
// A room door with its handle, in a slim frame: the leaf hangs on a hinge at
// the frame's left edge (seen from the front, -z) and swings 90°. Worked from
// the interface's door button, by two flat door-way mats 1 m in front of and
// behind it; or, tapped (UseRaycast), on its handle. It never needs keys.
//
// Root "Door" at the placement (the middle of the doorway on the floor), with
// the frame ("JambL", "JambR", "Lintel", static; the trim "Casing" out to the
// wall and the door stop "Stop" that hides the leaf's clearance when shut) and
// the hinge child "Leaf",
// which carries the ravo_games::Door, a kinematic body (so the navmesh bake
// leaves the doorway open for the enemy), the leaf's box and the highlight as
// its second material. The leaf's first child is "Handle".

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "game/objects/door_enums.h"
#include "scenes/prefabs/placement.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

struct DoorPrefabSettings {
  float width = 0.9f;       ///< metres, the leaf
  float height = 2.05f;     ///< metres, the leaf
  float thickness = 0.05f;  ///< metres, the leaf
  /// Right swings the leaf away from the front (towards +z), Left towards the front.
  ravo_games::DoorDir dir = ravo_games::DoorDir::Right;
  /// Tapped on its handle instead of worked from the door button (no door-way mats then).
  bool tapped = false;
  engine::Color color = palette::kWood;
  /// The gap in the wall the door stands in (width, height), metres: the trim
  /// reaches out to its edges, so no light shows between frame and wall. 0:
  /// the trim alone.
  float wallGapWidth = 0, wallGapHeight = 0;
};

/// Builds a door (see above) inside a construction batch; returns the root.
engine::GameObject* BuildDoor(const Placement& where, const DoorPrefabSettings& settings = {});

/// The leaf (with the ravo_games::Door) of a door built by BuildDoor or BuildExitDoor.
engine::GameObject* DoorLeaf(engine::GameObject* root);

namespace detail {
/// The door and its frame with `needKey`; the door's settings go in before it wakes.
engine::GameObject* BuildDoorWith(const Placement& where, const DoorPrefabSettings& settings, bool needKey,
                                  const char* name);
}  // namespace detail

}  // namespace scenes
