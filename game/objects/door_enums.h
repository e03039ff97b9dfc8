#pragma once
// The settings enumerations of doors and their trigger volumes.

#include <cstdint>

namespace ravo_games {

/// Side a door opens to: Right turns it by -90°, Left by +90°.
enum class DoorDir : std::int32_t { Right = 0, Left = 1 };
/// A local axis of a door (its swing, the mirrored trigger offset, its shake).
enum class RotationAxe : std::int32_t { X = 0, Y = 1, Z = 2 };
/// What a door-way volume reports: a door's way or a closet's.
enum class TriggerDetectorTypes : std::int32_t { Door = 0, Closet = 1 };
/// Rooms whose entry shuts a door behind the player.
enum class Room : std::int32_t { Bathroom = 0 };

}  // namespace ravo_games
