#pragma once
// A two-door closet (wardrobe): a carcass with a shelf and two leaves hung at
// its outer edges that swing out towards the front (-z). Standing before it
// (on the flat volume the closet lays before itself) shows the closet panel,
// one button per leaf. Leaves are not tapped.
//
// Root "Closet" at the placement (the middle of its front on the floor);
// children "LeftLeaf" and "RightLeaf" (the doors, each with a kinematic body),
// "Body" (static), "Inside", an empty child at the middle of the shelf to
// parent a key to, and "Zone", which carries the ravo_games::ClosetHandeler and
// so its volume: from the closet's back to 1.4 m before its front, 3.5 m wide.

#include "engine/core/game_object.h"
#include "scenes/prefabs/placement.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

struct ClosetPrefabSettings {

  float width = 1.2f;   ///< metres
  float height = 2.0f;  ///< metres
  float depth = 0.6f;   ///< metres
  engine::Color color = palette::kDarkWood;
  /// A closet to hide in: a body fits inside (the shelf runs along the right
  /// side only and "Inside" sits on it, the floor board is not solid), and the
  /// root carries a ravo_games::HidingPlace that knows the leaves and the space.
  bool roomInside = false;
};

/// Builds a two-door closet inside a construction batch; returns the root.
engine::GameObject* BuildCloset(const Placement& where, const ClosetPrefabSettings& settings = {});

}  // namespace scenes
