// The command line: the bytes, split at NUL bytes, are the arguments after the
// program name. Whatever they are, parsing ends in options within their ranges
// or in an exit code.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app_options.h"
#include "engine/core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Help and error messages would flood the fuzzer's output.
  static const bool quiet = [] {
    std::cout.rdbuf(nullptr);
    std::cerr.rdbuf(nullptr);
    return true;
  }();
  (void)quiet;
  std::vector<std::string> args{"keyhouse"};
  std::string current;
  for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int exitCode = -1;
  const auto options = app::ParseOptions(static_cast<int>(args.size()), argv.data(), exitCode);
  if (!options) {
    if (exitCode != 0 && exitCode != 2) __builtin_trap();
    return 0;
  }
  if (exitCode != 0) __builtin_trap();
  if (options->frames < 0 || options->frames > app::kMaxFrames) __builtin_trap();
  if (options->width < app::kMinSide || options->width > app::kMaxSide) __builtin_trap();
  if (options->height < app::kMinSide || options->height > app::kMaxSide) __builtin_trap();
  if (!options->prefsPath.empty() && !engine::Preferences::PathProblem(options->prefsPath).empty()) __builtin_trap();
  return 0;
}
