#pragma once
// Baked navigation meshes kept on disk, named by a hash of everything the bake
// reads: the geometry, the settings and the executable's build id (a rebuilt
// game never trusts an older bake). A later start of the same game in the same
// house reads the mesh instead of baking it again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace engine {

struct NavGeometry;

/// The run's cache settings: no folder, no cache (the default, and so in tests).
struct NavCacheSettings {
  std::string folder;
  /// Folders of meshes baked when the game was built and shipped with its
  /// assets, only ever read: looked into after `folder`, under the same names
  /// (so a mesh of another house, settings or build is never taken).
  std::vector<std::string> shippedFolders;
};

/// The file name of the mesh baked from `geometry` with `settings`; nothing when
/// the executable has no build id to tie it to.
std::optional<std::string> NavCacheName(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

/// The mesh data stored as `name` in `folder`, when it is there, whole and unchanged.
std::optional<std::vector<unsigned char>> ReadNavCache(const std::string& folder, const std::string& name);
/// Stores `data` as `name` in `folder` (made if need be); a failure only costs a bake later.
void WriteNavCache(const std::string& folder, const std::string& name, const std::vector<unsigned char>& data);

/// $XDG_CACHE_HOME/keyhouse, else ~/.cache/keyhouse; empty when neither is known.
std::string DefaultNavCacheFolder();

}  // namespace engine
