// Where the preference store lives, and which paths cannot hold one.

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/preferences.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Relative values are ignored, as the XDG rules ask: they would put the store
// wherever the game happened to be started from.
bool Usable(const char* dir) { return dir && *dir == '/'; }

// Returns a copy because pw_dir points into the local buffer, which is gone after the call. An
// empty string means the lookup failed or gave no home folder.
std::string UserDbHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when the system states no limit, hence the fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, so the null result needs its own test.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

}  // namespace

std::string Preferences::PathProblem(const std::string& path) {
  if (path == ":memory:") return {};
  std::error_code ec;
  switch (fs::status(path, ec).type()) {
    // A missing file is fine because opening creates it. status follows symbolic links, so a link
    // to a folder is reported as a folder.
    case fs::file_type::not_found:
    case fs::file_type::regular: return {};
    case fs::file_type::directory: return "is a folder";
    case fs::file_type::fifo: return "is a FIFO";
    case fs::file_type::character: return "is a character device";
    case fs::file_type::block: return "is a block device";
    case fs::file_type::socket: return "is a socket";
    case fs::file_type::none: return {};  // cannot be looked at: opening it will say why
    default: return "is not a regular file";
  }
}

// The first absolute value wins. With xdgDataHome "data" and home "/home/u", the relative "data"
// is skipped and the result is "/home/u/.local/share/keyhouse/prefs.db". Only the last two choices
// carry a note.
Preferences::Location Preferences::DefaultLocationFrom(const char* xdgDataHome, const char* home,
                                                       const char* userDbHome) {
  if (Usable(xdgDataHome)) return {std::string(xdgDataHome) + "/keyhouse/prefs.db", {}};
  if (Usable(home)) return {std::string(home) + "/.local/share/keyhouse/prefs.db", {}};
  if (Usable(userDbHome)) {
    std::string path = std::string(userDbHome) + "/.local/share/keyhouse/prefs.db";
    return {path, "HOME and XDG_DATA_HOME are not set (or not absolute): preferences are kept in " + path +
                      ", below the home folder of the user database."};
  }
  return {":memory:",
          "HOME and XDG_DATA_HOME are not set (or not absolute) and the user database names no home folder: preferences are kept "
          "in memory for this run only."};
}

Preferences::Location Preferences::DefaultLocation() {
  // Held in a local so that c_str() stays valid through the call.
  const std::string userDb = UserDbHome();
  return DefaultLocationFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), userDb.c_str());
}

}  // namespace engine
