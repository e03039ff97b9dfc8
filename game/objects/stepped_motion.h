#pragma once
// Shared pieces of the objects' stepped motions: they wait this long between
// steps (in practice, the next frame) and move by a rate times the frame time,
// clamped so one long frame cannot throw a part across the room.

#include <algorithm>

#include "engine/core/time.h"

namespace ravo_games {

/// Seconds of game time between two steps of a motion.
inline constexpr float kMotionStepWait = 0.005f;

/// This frame's game time, clamped to 0..1 s.
inline float ClampedFrameTime() { return std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f); }

}  // namespace ravo_games
