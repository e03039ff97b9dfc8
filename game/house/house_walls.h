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

/// Whether the segment from `a` to `b` passes through any box that blocks
/// sight: walls and ceilings, not floors (the enemy's line of sight runs down
/// to the player's feet). Doors and furniture are taken as never blocking.
bool SightBlocked(const std::vector<SolidBox>& boxes, const engine::Vec3& a, const engine::Vec3& b);

}  // namespace house
