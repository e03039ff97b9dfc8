#pragma once
// The names by which the game addresses its audio sources and clips through
// SoundManager.

#include <cstdint>

namespace ravo_games {

/// The three sources of SoundManager.
enum class AudioSourcesNames : std::int32_t {
  PLAYER = 0,      ///< PlayerAS, on the player
  TULVO = 1,       ///< TulvoAS, on the enemy
  ENVIREMENT = 2,  ///< EnviremmentAS, the surroundings
};

/// Each value is the index of the clip in SoundManager::AudioClips.
enum class SoundClipsNames : std::int32_t {
  MAIN = 0,           ///< looping on the surroundings from the start
  FOOTSTEPS = 1,      ///< the footstep loop
  DOOR_CLOSE = 2,     ///< the door handler button closes a door
  DOOR_OPEN = 3,      ///< the door handler button opens a door
  DOOR_CRACKING = 4,  ///< a room's door shuts behind the player
  HIT = 5,            ///< the enemy strikes the caught player
};

inline constexpr int kSoundClipCount = 6;

}  // namespace ravo_games
