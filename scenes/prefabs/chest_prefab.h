#pragma once
// A chest of drawers. Its drawers slide out to the front (-z) when tapped,
// with a short highlight, and back on the next tap.
//
// Root "Chest" at the placement (the middle of its front on the floor), with
// ravo_games::DrawersHandler and the prefab's DrawerSpeed; children "Drawer0"
// (the top one), "Drawer1", ... and "Body" (the carcass, static). Each drawer
// is a tray: its own object is the bottom board (with the highlight as its
// second material), its first child "Front" the tap target; parent a key to a
// drawer to hide it there (it rides along).

#include "engine/core/game_object.h"
#include "scenes/prefabs/placement.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

struct ChestPrefabSettings {
  int drawers = 3;       ///< [Limit: 1..6]
  float width = 0.9f;    ///< metres
  float height = 0.95f;  ///< metres
  float depth = 0.45f;   ///< metres
  /// Slide speed, metres a second: one opening shows about a tenth of it.
  float openDistance = 2.5f;
  engine::Color color = palette::kWood;
};

/// Builds a chest of drawers inside a construction batch; returns the root.
engine::GameObject* BuildChest(const Placement& where, const ChestPrefabSettings& settings = {});

/// Drawer `index` (0 the top one) of a chest built by BuildChest, or null.
engine::GameObject* ChestDrawer(engine::GameObject* chest, int index);

namespace detail {
/// One drawer tray at `at` (its middle) under `parent`: bottom, front (first child), sides, back.
engine::GameObject* DrawerTray(const std::string& name, engine::Transform* parent, engine::Vec3 at, engine::Vec3 size,
                               const engine::Color& color, bool ownCollider);
}  // namespace detail

}  // namespace scenes
