#pragma once
// The solid boxes of the house made from its rooms: a floor slab, a ceiling
// (where the room has one) and four walls per room, each wall split around the
// doors and openings that stand on it. Walls sit inside their room, so two
// rooms side by side show each its own colour on its own side.

#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/color.h"
#include "game/house/house_data.h"

namespace house {

inline constexpr float kWallThickness = 0.1f;
inline constexpr float kSlabThickness = 0.1f;

enum class BoxKind { Wall, Floor, Ceiling, Shell };

struct SolidBox {
  std::string name;  ///< e.g. "bedroom wall N 2"
  std::string room;
  BoxKind kind = BoxKind::Wall;
  engine::Bounds bounds;  ///< world, axis-aligned
  engine::Color color;
};

/// Floors, ceilings and walls of every room.
std::vector<SolidBox> SolidBoxes(const HouseData& house);

/// Whether a door or opening placed at `at` stands on one of the walls of
/// `room` (on its edge, facing across it), so that the wall has its gap.
bool StandsOnWall(const Room& room, const Placement& at);

/// A gap in the walls that sight passes through: a doorway or an opening
/// between `rooms[0]` and `rooms[1]` ("" the outside), its four corners in the
/// world (in the plane of the door or opening, bottom two first).
struct WallGap {
  std::string rooms[2];
  engine::Vec3 corners[4];
  const Door* door = nullptr;  ///< the door standing in it, or null for an opening
};

/// The gaps of every door and opening.
std::vector<WallGap> WallGaps(const HouseData& house);

/// Whether the segment from `a` to `b` passes through any box that blocks
/// sight: walls and ceilings, not floors (the enemy's line of sight runs down
/// to the player's feet). Doors and furniture are taken as never blocking.
bool SightBlocked(const std::vector<SolidBox>& boxes, const engine::Vec3& a, const engine::Vec3& b);

}  // namespace house
