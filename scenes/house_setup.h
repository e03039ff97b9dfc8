#pragma once
// The house's data file as the game scene uses it, and its checking tool.

#include <string>

namespace scenes {

/// `keyhouse house check FILE`: prints load errors and broken content rules
/// (or "no problems found"); returns the exit code, 0 clean, 1 otherwise.
int RunHouseCheck(const std::string& path);

}  // namespace scenes
