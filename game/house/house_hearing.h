#pragma once
// What the enemy hears in Hard: the places where the house makes a noise
// (doors, drawers, lids) and the rules that keep Hard solvable with them.
//  - only a closet can hide the player;
//  - a noise the enemy hears at its post turns it toward the noise: the place
//    where the player stands to make it, or runs up to, must then still lie
//    out of its view (any sighting before the time-out is a catch).

#include <string>
#include <vector>

#include "game/house/house_data.h"

namespace house {

enum class NoiseKind { Door, Closet, Drawer, Lid, Run };

/// A closet's width: its two leaves hang at its outer edges, and swinging
/// each is heard from its hinge.
inline constexpr float kClosetWidth = 1.2f;
/// In Hard a closet the house marks as a place to hide is a walk-in closet:
/// its back stays against the wall, its front comes this much further out.
inline constexpr float kWalkInClosetOut = 0.35f;

struct NoiseSpot {
  std::string entry;            ///< the entry that makes it, for messages: door "Living Room Door"
  NoiseKind kind = NoiseKind::Door;
  engine::Vec3 at{0, 0, 0};     ///< where the noise is made
  std::vector<engine::Vec3> standing;  ///< where the player's feet are when it is made
};

/// How far a noise of `kind` carries in `house` (metres).
float NoiseRadius(const HardMode& hard, NoiseKind kind);

/// Every door (both sides), closet (at the hinge of its leaf nearer the
/// enemy's post, as built in Hard), drawer-holding piece and box of the house.
std::vector<NoiseSpot> NoiseSpots(const HouseData& house);

/// The violations of the rules above, one message each.
std::vector<std::string> CheckHearing(const HouseData& house);

}  // namespace house
