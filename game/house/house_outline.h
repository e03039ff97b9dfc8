#pragma once
// The rule that keeps every room's outline closed: walls stand on all four
// edges of every room, and the only ways through them are its doors and
// openings. So a door way or opening between two rooms must have a room on
// both its sides along its whole width: one that leads out of the house
// anywhere across it (moved onto an outer wall, or wider than the wall its
// rooms share) is a finding, for beyond it there is no floor. A door to the
// outside ("" among its rooms) is allowed only when it is a level's exit (the
// front door). That each way stands on a wall of both its rooms is a rule of
// its own (house_rules.cpp).

#include <string>
#include <vector>

#include "game/house/house_data.h"

namespace house {

/// [Units: metres] how far before and behind a door way's middle line the rule
/// looks for the rooms on its two sides: past the walls' 0.1 m, inside any room.
inline constexpr float kDoorWayReach = 0.3f;

/// One message per door or opening that leads out of the house where it may not.
std::vector<std::string> CheckDoorWays(const HouseData& house);

}  // namespace house
