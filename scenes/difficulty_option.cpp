/*
 * Turns a difficulty name into the stored preference; a name the parser rejects leaves the
 * preference untouched.
 */
#include "scenes/difficulty_option.h"

#include "game/level/difficulty.h"

namespace scenes {

bool StoreDifficulty(const std::string& name) {
  const auto difficulty = ravo_games::ParseDifficulty(name);
  if (!difficulty) return false;
  ravo_games::WriteDifficulty(*difficulty);
  return true;
}

}  // namespace scenes
