#pragma once
// The world rules every scene of the game (and every test scene standing in
// for part of it) starts with.
//
// The engine refuses a tag missing from the run's list, so every tag the game
// sets or compares is registered here, in one place: the tappable items'
// tags ("Key", "Drawer", "Door", "Case", "Pillow", "Door_Handle"), the door
// ways ("Door_Trigger"), the two characters ("Player", "Enemy") and the steps
// the player climbs ("Stair").

#include <array>

namespace ravo_games {

inline constexpr std::array<const char*, 10> kGameTags{"Key",          "Drawer", "Door",   "Case",  "Pillow",
                                                       "Door_Handle", "Door_Trigger", "Player", "Enemy", "Stair"};

/// Adds every tag of kGameTags to the current run's tag list.
void RegisterGameTags();

/// RegisterGameTags, and scene queries (ray casts, overlaps) that do not hit
/// trigger volumes: door mats and room triggers must not stop the player's
/// front check, take taps, or hide the player from the enemy's eyes. Call it
/// first when building a scene.
void SetUpGameWorld();

}  // namespace ravo_games
