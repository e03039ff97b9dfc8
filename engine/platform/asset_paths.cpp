#include "engine/platform/asset_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> AssetRoots() {
  std::vector<fs::path> roots;
  if (const char* env = std::getenv("KEYHOUSE_ASSETS")) roots.emplace_back(env);
  if (const char* src = std::getenv("KEYHOUSE_SOURCE_DIR")) roots.emplace_back(fs::path(src) / "assets");
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 5 && !dir.empty(); ++up) {
      roots.push_back(dir / "assets");
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  roots.emplace_back("assets");
  return roots;
}
}  // namespace

std::string FindAsset(const std::string& relative) {
  std::error_code ec;
  for (const fs::path& root : AssetRoots()) {
    fs::path candidate = root / relative;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

}  // namespace engine
