#pragma once
// A lidded box: a tap on the lid swings it up on its hinge (a motor, 0.775 s)
// and holds it there; the next tap lets it fall shut.
//
// Root "Box" at the placement (the middle of its front, on whatever it stands
// on) with ravo_games::BoxLikeHandler; children "Base" (static walls and
// floor), "Lid" (a body on a hinge along the back edge; the tap target,
// tagged "Case") and "Inside", an empty child at the middle of the floor to
// parent a key to. The box must stay a root object: a tap finds the handler
// on the root of the tapped lid.

#include "engine/core/game_object.h"
#include "scenes/prefabs/placement.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

struct BoxPrefabSettings {
  engine::Vec3 size{0.5f, 0.3f, 0.35f};  ///< metres, width, height, depth
  /// Degrees the lid opens to; under 90 so that it falls shut again.
  float openAngle = 75.0f;
  engine::Color color{0.42f, 0.25f, 0.14f, 1};
};

/// Builds a lidded box, shut, inside a construction batch; returns the root.
engine::GameObject* BuildBox(const Placement& where, const BoxPrefabSettings& settings = {});

}  // namespace scenes
