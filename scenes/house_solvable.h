#pragma once
// The proof that every level of a house can be passed, on the navigation mesh
// the game bakes for it: from the level's start, with the exits of the levels
// before it passed and its own and later ones shut, a way reaches where each
// of its keys is taken and the door way of its exit. Ordinary doors open at a
// tap and never close the mesh; shut exits do (door_nav_block.h).

#include <string>
#include <vector>

#include "engine/core/run.h"

namespace scenes {

/// The levels of the house the game scene of `run` was built from that cannot
/// be passed, one message each naming the file, the level and what cannot be
/// reached. Changes which exits stand open, level by level: call it on a scene
/// built for the check, not on one being played.
std::vector<std::string> UnreachableInHouse(engine::Run& run);

/// `keyhouse house check FILE`: the load errors, the content rules, then (for
/// a house that loads) the levels the navigation mesh cannot pass; each on a
/// line of `out`, or "no problems found". 0 clean, 1 otherwise.
int CheckHouseFile(const std::string& path, std::ostream& out);

}  // namespace scenes
