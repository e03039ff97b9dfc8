#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

// The compiler spells source paths relative to the build folder ("../../engine/…");
// the line reads better from the project's own folders.
std::string_view ProjectPath(std::string_view file) {
  while (file.substr(0, 3) == "../") file.remove_prefix(3);
  while (file.substr(0, 2) == "./") file.remove_prefix(2);
  return file;
}

}  // namespace

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
  const std::string text = std::string(ProjectPath(file)) + ":" + std::to_string(line) + ": " + message +
                           " (check failed: " + condition + ")";
#ifdef NDEBUG
  Log::Error(text);
#else
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
#endif
}

}  // namespace engine
