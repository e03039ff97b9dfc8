#pragma once
// Finds the game's files (assets/) wherever the game is started from: in the
// folder named by $KEYHOUSE_ASSETS, then, for an executable of the build tree,
// in the build's assets (files made at configure time, such as the font) and
// the source tree's, then under the install prefix
// (<prefix>/share/keyhouse/assets, <prefix> being the folder above the
// executable's bin/). Nothing else: not the working folder, not the folders
// above the executable.

#include <string>
#include <vector>

namespace engine {

struct AssetRoot {
  std::string path;    ///< an assets folder (it may not exist)
  std::string origin;  ///< where it comes from: "KEYHOUSE_ASSETS", "build", "source", "install"
};

/// The folders searched, in order.
std::vector<AssetRoot> AssetRoots();

/// Full path of `relative` (e.g. "fonts/DejaVuSans.ttf") under the first root
/// that holds it as a file, or "" when none does.
std::string FindAsset(const std::string& relative);
std::string FindAssetIn(const std::vector<AssetRoot>& roots, const std::string& relative);

/// The line that tells a player `relative` is missing: what was looked for,
/// where, and how to point the game at its assets.
std::string MissingAssetLine(const std::vector<AssetRoot>& roots, const std::string& relative);

/// FindAsset, and when the file is missing, the first time in a run, logs
/// MissingAssetLine as a warning (later misses of the same run add nothing: the
/// player has been told where to point the game).
std::string RequireAsset(const std::string& relative);

}  // namespace engine
