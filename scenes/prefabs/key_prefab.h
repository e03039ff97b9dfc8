#pragma once
// A key: bright gold with a slow glint, tagged "Key", collected with a tap.
// Its tap target is a little larger than the key, so a fingertip finds it.
//
// Root "Key" at the placement with a box collider; "Ring", "Shaft" and
// "Bit" are drawn children. Give a parent to hide it in a moving part (a
// drawer, a closet shelf): the placement is then in the parent's space.

#include "engine/core/game_object.h"
#include "scenes/prefabs/placement.h"

namespace scenes {

struct KeyPrefabSettings {
  engine::Transform* parent = nullptr;  ///< where it lies; null for a root
  float scale = 1.0f;                   ///< 1: a 12 cm key
};

/// Builds a key inside a construction batch; returns the root.
engine::GameObject* BuildKey(const Placement& where, const KeyPrefabSettings& settings = {});

}  // namespace scenes
