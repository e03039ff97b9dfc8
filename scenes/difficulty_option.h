#pragma once
// `keyhouse --difficulty NAME`: the difficulty stored for the run, as if the
// player had chosen it beside the characters.

#include <string>

namespace scenes {

/// Stores the difficulty named "practice", "normal" or "hard" in the run's
/// preferences; false (nothing stored) for any other name.
bool StoreDifficulty(const std::string& name);

}  // namespace scenes
