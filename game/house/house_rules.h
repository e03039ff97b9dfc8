#pragma once
// The rules that keep every level of the house solvable, checked on the data
// alone (no scene needed). Each violation is one message naming the file, the
// entry and the rule broken. The rules:
//  - key arithmetic: level k's area holds needed(k) - needed(k-1) + 1 new keys
//    (level 0: needed(0)), and every key lies in its own level's area;
//  - only exit doors need keys: a door with NeedKey is an exit of some level,
//    every exit needs keys (or is the bathroom door, which comes to need them),
//    and a door between two areas is an exit;
//  - mixed cabinets hold drawers, not doors; no key behind a closet that needs keys;
//  - every level opens with a cutscene whose last marker is StopCutScene, within
//    its length; level 0's is longer than the 5.05 s cut of a second launch;
//  - each start point lies in its level's area and each exit borders it;
//  - before the time-out no start point, hiding place, plain-sight key or exit
//    lies in the enemy's view (any sighting is a catch);
//  - the door-way mats of two doors never overlap;
//  - every door and opening stands on a wall of each of its rooms, where the
//    wall has its gap (the renderer sees from room to room through these gaps);
//  - no interaction zone (door-way mat, closet zone) reaches through a wall
//    into a second room (house_zones.h);
//  - every room's outline is closed: each door way and opening joins the two
//    rooms it names along its whole width, and only an exit leads outside
//    (house_outline.h);
//  - the hunting enemy can open no exit door: its heading coming at an exit
//    from either side stays out of the door's opening windows;
//  - Hard's hearing (house_hearing.h): only closets hide the player, and no
//    noise heard at the post turns the enemy onto the player who made it.

#include <string>
#include <vector>

#include "game/house/house_data.h"
#include "game/house/house_walls.h"

namespace house {

std::vector<std::string> CheckHouseRules(const HouseData& house);

/// A door's two door-way mats lie this far before and behind it (metres), and
/// stay aligned with the world's axes, this wide in x and deep in z, as the doors make them.
inline constexpr float kDoorMatDistance = 1.0f;
inline constexpr float kDoorMatWidthX = 2.0f;
inline constexpr float kDoorMatDepthZ = 1.8f;
/// Whether a mat of `a` overlaps a mat of `b` on the floor plan.
bool MatsOverlap(const Door& a, const Door& b);

/// Whether the enemy at its post sees a player whose feet stand at `target`:
/// within the view radius of its eyes, inside the cone, no wall on the line.
bool InEnemyView(const HouseData& house, const engine::Vec3& target);
/// The same with the house's solid boxes made once (house_walls.h).
bool InEnemyView(const HouseData& house, const std::vector<SolidBox>& boxes, const engine::Vec3& target);

/// Whether an enemy walking at a door of world yaw `doorYaw` from either side,
/// within 40 degrees of head-on, has a heading in the door's opening windows
/// (45..135 degrees on its positive side, 200..315 on the other).
bool EnemyCanOpen(float doorYaw);

/// Where a key hidden in `f` or lying in plain sight is, for the rules and the
/// automatic player: the hiding place's position or the key's own.
engine::Vec3 KeyPlace(const HouseData& house, const KeySpot& key);

}  // namespace house
