#pragma once
// The short highlight of a door or drawer as it starts to move: the second
// material of the object's renderer glows for 0.1 s.

#include "engine/core/object_life.h"
#include "engine/core/routine.h"
#include "engine/render/mesh_renderer.h"

namespace ravo_games {

/// Seconds of game time the highlight glows.
inline constexpr float kFlashSeconds = 0.1f;

/// Lights material 1 of `renderer` (white, alpha 6/255, "_EMISSION" on), waits
/// kFlashSeconds, then turns it off (black, alpha 6/255). A renderer with fewer
/// than two materials, or none, cannot flash: the routine does nothing.
engine::Routine FlashHighlight(engine::WeakRef<engine::MeshRenderer> renderer);

}  // namespace ravo_games
