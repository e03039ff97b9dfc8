/*
 * Converts a difficulty between its stored integer, its enum value and its lower-case name, using
 * the enum's number as the link between them.
 */
#include "game/level/difficulty.h"

namespace ravo_games {

namespace {
// The order must follow the enum's values: Hard is 2 and reads kNames[2], "hard".
constexpr const char* kNames[] = {"practice", "normal", "hard"};
}

Difficulty ReadDifficulty() { return static_cast<Difficulty>(Utils::ReadIntSetting(kDifficulty)); }

void WriteDifficulty(Difficulty difficulty) { Utils::WriteIntSetting(kDifficulty, static_cast<int>(difficulty)); }

const char* DifficultyName(Difficulty difficulty) { return kNames[static_cast<int>(difficulty)]; }

std::optional<Difficulty> ParseDifficulty(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == kNames[i]) return static_cast<Difficulty>(i);
  return std::nullopt;
}

}  // namespace ravo_games
