// The preference store's read path on any file: the bytes become the store's
// file, which is opened, read and written as a game start would.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/run.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process for the store, removed at exit.
struct Folder {
  Folder() {
    // In memory when the machine has a tmpfs: every save syncs the file.
    std::error_code ec;
    const fs::path root = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = (root / ("keyhouse-fuzz-prefs-" + std::to_string(::getpid()))).string();
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

const std::string& Dir() {
  static Folder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The store logs through the current run; one quiet run serves every input.
  static engine::Run* run = new engine::Run(engine::RunSettings{});
  (void)run;
  const std::string path = Dir() + "/prefs.db";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::Preferences prefs(path, 0);
    const int level = prefs.GetInt("currentLevelId", -1);
    (void)prefs.HasKey("IsFirstTime");
    (void)prefs.GetInt("characterIndex", 0);
    // The next level, as a passage stores it; a file may hold the largest int.
    const int next = level < std::numeric_limits<int>::max() ? level + 1 : 0;
    prefs.SetInt("currentLevelId", next);
    // What was just saved is what is read back, whatever the file held.
    if (prefs.GetInt("currentLevelId", -1) != next) __builtin_trap();
    prefs.DeleteKey("IsFirstTime");
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Dir(), ec)) fs::remove_all(entry.path(), ec);
  return 0;
}
