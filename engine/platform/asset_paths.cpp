#include "engine/platform/asset_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/run.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

// Set by the build for this file alone (engine/platform/CMakeLists.txt).
#ifndef KEYHOUSE_SOURCE_ASSETS
#define KEYHOUSE_SOURCE_ASSETS ""
#endif
#ifndef KEYHOUSE_BUILD_DIR
#define KEYHOUSE_BUILD_DIR ""
#endif
#ifndef KEYHOUSE_BIN_TO_ASSETS
#define KEYHOUSE_BIN_TO_ASSETS "../share/keyhouse/assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
// Under node the program is the .js file node was given (with the real file
// system, its folders are the build's); a page has no file of its own and
// reads its assets from where KEYHOUSE_ASSETS points.
EM_JS(char*, ProgramFileOrNull, (), {
  if (typeof process !== 'object' || !process.argv || process.argv.length < 2) return 0;
  return allocateUTF8(process.argv[1]);
});

fs::path ProgramFile() {
  char* file = ProgramFileOrNull();
  if (!file) return {};
  fs::path path = file;
  std::free(file);
  return path;
}
#else
fs::path ProgramFile() { return "/proc/self/exe"; }
#endif

fs::path Executable() {
  const fs::path file = ProgramFile();
  if (file.empty()) return {};
  std::error_code ec;
  fs::path exe = fs::canonical(file, ec);
  return ec ? fs::path() : exe;
}

bool Inside(const fs::path& file, const fs::path& folder) {
  if (folder.empty() || file.empty()) return false;
  std::error_code ec;
  std::string base = fs::weakly_canonical(folder, ec).generic_string();
  if (ec) return false;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string f = file.generic_string();
  return f.size() > base.size() && f.compare(0, base.size(), base) == 0 && f[base.size()] == '/';
}

// The executable, and whether it lies in this build's tree: fixed for the
// process, so worked out once (resolving them walks every folder of the path).
struct Self {
  fs::path exe;
  bool inBuild = false;
};

const Self& ThisExecutable() {
  static const Self self = [] {
    Self s;
    s.exe = Executable();
    s.inBuild = Inside(s.exe, KEYHOUSE_BUILD_DIR);
    return s;
  }();
  return self;
}

struct MissReported {
  bool reported = false;
};

}  // namespace

std::vector<AssetRoot> AssetRoots() {
  std::vector<AssetRoot> roots;
  if (const char* env = std::getenv("KEYHOUSE_ASSETS"); env && *env) roots.push_back({env, "KEYHOUSE_ASSETS"});
  const fs::path& exe = ThisExecutable().exe;
  // The source tree serves the executables built from it, not an installed copy.
  const fs::path build = KEYHOUSE_BUILD_DIR;
  if (ThisExecutable().inBuild) {
    roots.push_back({(build / "assets").string(), "build"});
    roots.push_back({KEYHOUSE_SOURCE_ASSETS, "source"});
  }
  if (!exe.empty()) roots.push_back({(exe.parent_path() / KEYHOUSE_BIN_TO_ASSETS).lexically_normal().string(), "install"});
  return roots;
}

std::string FindAssetIn(const std::vector<AssetRoot>& roots, const std::string& relative) {
  std::error_code ec;
  for (const AssetRoot& root : roots) {
    if (root.path.empty()) continue;
    fs::path candidate = fs::path(root.path) / relative;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::string FindAsset(const std::string& relative) { return FindAssetIn(AssetRoots(), relative); }

std::string MissingAssetLine(const std::vector<AssetRoot>& roots, const std::string& relative) {
  std::string line = "Assets: cannot find " + relative + " in ";
  bool fromEnv = false;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (i) line += ", ";
    line += roots[i].path;
    fromEnv = fromEnv || roots[i].origin == "KEYHOUSE_ASSETS";
  }
  if (roots.empty()) line += "no folder";
  line += fromEnv ? " (the first from KEYHOUSE_ASSETS)" : " (KEYHOUSE_ASSETS is not set)";
  line += "; set KEYHOUSE_ASSETS to the game's assets folder. Going on without it.";
  return line;
}

std::string RequireAsset(const std::string& relative) {
  const std::vector<AssetRoot> roots = AssetRoots();
  std::string found = FindAssetIn(roots, relative);
  if (found.empty()) {
    if (Run* run = Run::CurrentOrNull()) {
      auto& miss = run->State<MissReported>();
      if (!miss.reported) {
        miss.reported = true;
        Log::Warning(MissingAssetLine(roots, relative));
      }
    }
  }
  return found;
}

}  // namespace engine
