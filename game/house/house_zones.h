#pragma once
// Where the house's interaction zones lie on the floor plan, and the rule that
// keeps each inside one room: a door's two door-way mats and a closet's zone
// show their buttons to whoever touches them, so a zone that reaches through a
// wall would serve a player standing in the next room.

#include <string>
#include <vector>

#include "game/house/house_data.h"

namespace house {

/// A closet is this deep from its front to its back (metres), and its zone
/// reaches from its back this far out before it (kClosetZoneDepth) and this
/// wide along its front (kClosetZoneWidth), as the closet prefab lays it.
inline constexpr float kClosetDepth = 0.6f;
inline constexpr float kClosetZoneDepth = 2.0f;
inline constexpr float kClosetZoneWidth = 3.5f;

/// A box on the floor plan, world axes, at the height of its floor.
struct Footprint {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float y = 0;
};

/// The door's two door-way mats.
std::vector<Footprint> DoorMatFootprints(const Door& door);
/// A closet's zone, from its back to before its front.
Footprint ClosetZoneFootprint(const Furniture& closet);
/// The rooms on the footprint's floor whose boxes it overlaps by more than a
/// sliver (walls stand on the rooms' edges, so touching an edge is not reaching in).
std::vector<const Room*> RoomsUnder(const HouseData& house, const Footprint& zone);

/// One message per zone that reaches into more than one room.
std::vector<std::string> CheckZones(const HouseData& house);

}  // namespace house
