#pragma once
// Finds files under the game's assets/ folder wherever the game is started from.

#include <string>

namespace engine {

/// Full path of `relative` (e.g. "fonts/DejaVuSans.ttf") under the first assets
/// folder found, or "" when none holds it. Searched in order: $KEYHOUSE_ASSETS,
/// $KEYHOUSE_SOURCE_DIR/assets, assets/ beside the executable and up to four
/// folders above it, assets/ in the working directory.
std::string FindAsset(const std::string& relative);

}  // namespace engine
