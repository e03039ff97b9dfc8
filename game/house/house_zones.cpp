/*
 * Turns doors and closets into world-axis rectangles and reports those that overlap more than one
 * room. CheckZones builds each rectangle from its placement, has RoomsUnder find the rooms it
 * overlaps, and words a message when two or more come back. The room pointers point into the
 * HouseData passed in, so they last only while its room list stays unchanged.
 */
#include "game/house/house_zones.h"

#include <algorithm>
#include <cmath>

#include "game/house/house_rules.h"

namespace house {

namespace {

constexpr float kSliver = 0.02f;  // metres of overlap that count as reaching into a room

engine::Vec3 Facing(float yaw) { return {std::sin(yaw * engine::Deg2Rad), 0, std::cos(yaw * engine::Deg2Rad)}; }

// The world box of a rectangle `across` wide (along the facing's side) and
// `along` deep (along the facing), centred on `centre`.
Footprint Turned(const engine::Vec3& centre, float yaw, float across, float along) {
  const engine::Vec3 f = Facing(yaw), side(f.z, 0, -f.x);
  // Half the box around the turned rectangle: at yaw 90 a closet's 3.5 by 2.0 zone gives halfX 1.0
  // and halfZ 1.75. At slanted yaws the box is larger than the rectangle itself.
  const float halfX = std::fabs(side.x) * across / 2 + std::fabs(f.x) * along / 2;
  const float halfZ = std::fabs(side.z) * across / 2 + std::fabs(f.z) * along / 2;
  return {centre.x - halfX, centre.z - halfZ, centre.x + halfX, centre.z + halfZ, centre.y};
}

std::string Describe(const std::vector<const Room*>& rooms) {
  std::string names;
  for (const Room* r : rooms) names += (names.empty() ? "\"" : " and \"") + r->name + "\"";
  return names;
}

}  // namespace

std::vector<Footprint> DoorMatFootprints(const Door& door) {
  // The mats keep the world's axes whatever the door's yaw (the door lays them so).
  std::vector<Footprint> mats;
  for (float side : {-1.0f, 1.0f}) {
    const engine::Vec3 c = door.at.position + side * kDoorMatDistance * Facing(door.at.yaw);
    mats.push_back({c.x - kDoorMatWidthX / 2, c.z - kDoorMatDepthZ / 2, c.x + kDoorMatWidthX / 2, c.z + kDoorMatDepthZ / 2,
                    c.y});
  }
  return mats;
}

Footprint ClosetZoneFootprint(const Furniture& closet) {
  // The placement lies on the closet's front: the centre is 2.0 / 2 - 0.6 = 0.4 m before it, so
  // the zone runs from 0.6 m behind to 1.4 m before.
  const engine::Vec3 centre =
      closet.at.position + (kClosetZoneDepth / 2 - kClosetDepth) * Facing(closet.at.yaw);
  return Turned(centre, closet.at.yaw, kClosetZoneWidth, kClosetZoneDepth);
}

std::vector<const Room*> RoomsUnder(const HouseData& house, const Footprint& zone) {
  std::vector<const Room*> under;
  for (const Room& r : house.rooms) {
    // Height only picks the storey; a floor up to 1 m higher or lower still counts.
    if (std::fabs(zone.y - r.floorY) > 1.0f) continue;
    // Negative when the two lie apart, so both overlaps must exceed the sliver.
    const float dx = std::min(zone.maxX, r.maxX) - std::max(zone.minX, r.minX);
    const float dz = std::min(zone.maxZ, r.maxZ) - std::max(zone.minZ, r.minZ);
    if (dx > kSliver && dz > kSliver) under.push_back(&r);
  }
  return under;
}

std::vector<std::string> CheckZones(const HouseData& h) {
  std::vector<std::string> out;
  auto check = [&](const std::string& entry, const char* zone, const Footprint& f) {
    const std::vector<const Room*> rooms = RoomsUnder(h, f);
    if (rooms.size() > 1)
      out.push_back(h.file + ": " + entry + ": its " + zone + " reaches into " + Describe(rooms) +
                    " through a wall and would serve a player in the next room");
  };
  for (const Door& d : h.doors)
    for (const Footprint& mat : DoorMatFootprints(d)) check("door \"" + d.name + "\"", "door-way mat", mat);
  for (const Furniture& f : h.furniture)
    if (f.prefab == "closet") check("furniture \"" + f.name + "\"", "zone", ClosetZoneFootprint(f));
  return out;
}

}  // namespace house
