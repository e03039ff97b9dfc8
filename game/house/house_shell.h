#pragma once
// The house's shell: what keeps a body inside the house where a thin outer
// wall would not. A body that backs into a wall (nothing but the wall's own
// collider stops a backward walk) sinks about 0.2 m into it before the
// contact pushes it back; wedged into a corner, or moved a long way in one
// slow frame, it sinks past the middle of the 0.1 m wall, and the contact
// then pushes it out of the far side, where there is no floor.
//
// So beyond every stretch of a room's edge with no room across it at that
// room's floor, the shell stands a hand's breadth out from the wall, reaching
// kShellThickness from the room's edge (less where another room comes
// nearer; lower where a room above comes across), over the outer corners and
// behind every door way, the front door's too; under the hand's breadth a
// ledge at floor height catches a body pushed through the wall. The gap keeps
// the shell out of reach of everything that stands in a room or leans on its
// walls, so play inside the house meets nothing new. Solid only: the scene
// draws it nowhere and leaves it out of the navigation bake.

#include <vector>

#include "game/house/house_data.h"
#include "game/house/house_walls.h"

namespace house {

/// [Units: metres] how far out from a room's edge the shell reaches: more than
/// the body is deep plus the longest step it takes in one frame (1/3 s at
/// walking speed), so no body is ever pushed out of its far side.
inline constexpr float kShellThickness = 1.0f;
/// [Units: metres] the shell's clearance from a room's edge: beyond the
/// deepest a body leaning on the outer wall reaches (0.1 m past the edge) and
/// the margins the physics keeps around it.
inline constexpr float kShellGap = 0.35f;
/// [Units: metres] where the ledge under the clearance begins, out from the edge.
inline constexpr float kLedgeFrom = 0.25f;

/// One stretch of a room's edge with nothing of the house across it at the
/// room's floor: where the house's outside begins.
struct OutsideStretch {
  const Room* room = nullptr;
  const char* side = "";  ///< "S", "N", "W" or "E"
  bool alongX = true;     ///< the edge runs along x (at a fixed z) or along z
  float fixed = 0;        ///< the edge's z (alongX) or x
  float from = 0, to = 0; ///< its span along the edge
  float outward = 1;      ///< +1 or -1: which way the outside lies across the edge
  float depth = 0;        ///< how far the outside reaches before another room (at most kShellThickness)
  float bottom = 0, top = 0;  ///< world heights the outside spans at this stretch
};

/// Every outside stretch of every room, in the rooms' order, S, N, W, E.
std::vector<OutsideStretch> OutsideStretches(const HouseData& house);

/// The shell's boxes (BoxKind::Shell): for each outside stretch its wall and
/// its ledge, and beyond each outer corner, where two of a room's stretches
/// meet, a square of wall and an L of ledge.
std::vector<SolidBox> ShellBoxes(const HouseData& house);

}  // namespace house
