#pragma once
// How hard the game plays, chosen beside the characters and stored as
// "difficulty". Normal is the game as designed and the default; the others
// are choices beside it:
//   Practice - the enemy neither hunts nor catches; the countdown still runs,
//              to learn the house.
//   Normal   - the enemy catches on sight and hunts at the time-out.
//   Hard     - as Normal, and the enemy hears noises; closets hide the player;
//              the countdowns are shorter by the house's factor.

#include <optional>
#include <string>

#include "game/level/preference_keys.h"

namespace ravo_games {

enum class Difficulty { Practice = 0, Normal = 1, Hard = 2 };

/// The stored difficulty (Normal when absent or out of range, with one log line).
Difficulty ReadDifficulty();
/// Stores `difficulty`.
void WriteDifficulty(Difficulty difficulty);

/// "practice", "normal", "hard".
const char* DifficultyName(Difficulty difficulty);
/// The difficulty named by `name` (as DifficultyName gives it), or none.
std::optional<Difficulty> ParseDifficulty(const std::string& name);

}  // namespace ravo_games
