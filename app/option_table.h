#pragma once
// The game's options, one table read by both command-line readers: the
// desktop's (app_options.cpp, on CLI11, with the tools' subcommands) and the
// page's (page_options.cpp: a few words from the page's address, read without
// the library, which would cost the page a large share of its code). Each
// option's check and store are shared, so both say the same about a value.

#include <span>
#include <string>

#include "app_options.h"

namespace app {

struct OptionSpec {
  const char* name;  ///< "--frames"
  const char* help;
  /// A flag takes no value; its presence sets `flag`.
  bool AppOptions::*flag = nullptr;
  /// An option's value: checked (and perhaps turned into the form kept, as
  /// --config-url's address is) and then stored. check gives "" or why not.
  std::string (*check)(std::string& value, const OptionChecks& checks) = nullptr;
  void (*store)(AppOptions& options, const std::string& value) = nullptr;

  bool TakesValue() const { return flag == nullptr; }
};

/// One option given asks for another (needs) or forbids it (excludes; both ways).
struct OptionRule {
  const char* option;
  enum class Kind { Needs, Excludes } kind;
  const char* other;
};

/// Every option of a game run, in the order the help lists them.
std::span<const OptionSpec> OptionTable();
std::span<const OptionRule> OptionRules();
/// The entry named `name` ("--frames"), or null.
const OptionSpec* FindOption(const std::string& name);

}  // namespace app
