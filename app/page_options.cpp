// The page's command line: the words of the page's address (web/page_setup.js
// turns ?scene=Game&frames=100 into --scene Game --frames 100), read against
// the same table as the desktop's and answered in the same words, without
// CLI11 (a large share of the page's code, and of the work before its first
// frame). No tools' subcommands: a page runs the game only.

#include <cstdio>
#include <vector>

#include "app_options.h"
#include "option_table.h"

namespace app {

namespace {

void PrintUsage() {
  std::printf("Keyhouse - a first-person escape game\nUsage: keyhouse [OPTIONS]\n\nOptions:\n");
  std::printf("  %-22s %s\n", "-h,--help", "Print this help message and exit");
  std::printf("  %-22s %s\n", "--version", "Display program version information and exit");
  for (const OptionSpec& spec : OptionTable()) {
    const std::string name = std::string(spec.name) + (spec.TakesValue() ? " TEXT" : "");
    std::printf("  %-22s %s\n", name.c_str(), spec.help);
  }
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "%s\nRun with --help for more information.\n", message.c_str());
  return 2;
}

// What "--flag=word" sets the flag to; false when the word is no yes or no.
bool FlagWord(const std::string& word, bool* value) {
  for (const char* yes : {"true", "on", "yes", "enable", "1"})
    if (word == yes) {
      *value = true;
      return true;
    }
  for (const char* no : {"false", "off", "no", "disable", "0"})
    if (word == no) {
      *value = false;
      return true;
    }
  return false;
}

}  // namespace

std::optional<AppOptions> ParsePageOptions(int argc, char** argv, int& exitCode, const OptionChecks& checks) {
  const auto table = OptionTable();
  std::vector<int> given(table.size(), 0);
  std::vector<std::string> values(table.size());
  std::vector<std::string> unexpected;
  AppOptions o;
  bool help = false, version = false;
  auto fail = [&exitCode](const std::string& message) -> std::optional<AppOptions> {
    exitCode = Refuse(message);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--help" || word == "-h") {
      help = true;
      continue;
    }
    if (word == "--version") {
      version = true;
      continue;
    }
    std::string name = word, attached;
    if (word.rfind("--", 0) == 0 && word.find('=') != std::string::npos) {
      name = word.substr(0, word.find('='));
      attached = word.substr(word.find('=') + 1);
    }
    // "--scene=" is "--scene": its value is the next word.
    const bool hasAttached = !attached.empty();
    const OptionSpec* spec = word.rfind("--", 0) == 0 ? FindOption(name) : nullptr;
    if (!spec) {
      unexpected.push_back(word);
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(spec - table.data());
    if (++given[at] > 1 && spec->TakesValue())
      return fail(std::string(spec->name) + ": At Most 1 required but received " + std::to_string(given[at]));
    if (!spec->TakesValue()) {
      bool on = true;
      if (hasAttached && !FlagWord(attached, &on))
        return fail("Could not convert: " + std::string(spec->name) + " = " + attached);
      o.*spec->flag = on;
      continue;
    }
    // The next word is the value, whatever it looks like ("--scene --headless"
    // starts the scene named "--headless", which then is not found).
    if (hasAttached) {
      values[at] = attached;
    } else if (i + 1 < argc) {
      values[at] = argv[++i];
    } else {
      return fail(std::string(spec->name) + ": 1 required TEXT missing");
    }
  }
  if (version) {
    std::printf("keyhouse %s\n", KEYHOUSE_VERSION);
    exitCode = 0;
    return std::nullopt;
  }
  // Values in the table's order, then help, then the rules, then what was not
  // understood: the order the desktop's reader reports them in.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!given[i] || !table[i].TakesValue()) continue;
    const std::string problem = table[i].check(values[i], checks);
    if (!problem.empty()) return fail(std::string(table[i].name) + ": " + problem);
  }
  if (help) {
    PrintUsage();
    exitCode = 0;
    return std::nullopt;
  }
  const auto isGiven = [&](const char* name) {
    const OptionSpec* spec = FindOption(name);
    return spec && given[static_cast<std::size_t>(spec - table.data())] > 0;
  };
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!given[i]) continue;
    for (const OptionRule& rule : OptionRules()) {
      if (rule.kind == OptionRule::Kind::Needs && table[i].name == std::string(rule.option) && !isGiven(rule.other))
        return fail(std::string(rule.option) + " requires " + rule.other);
    }
    for (const OptionRule& rule : OptionRules()) {
      if (rule.kind != OptionRule::Kind::Excludes) continue;
      const char* other = table[i].name == std::string(rule.option)  ? rule.other
                          : table[i].name == std::string(rule.other) ? rule.option
                                                                     : nullptr;
      if (other && isGiven(other)) return fail(std::string(table[i].name) + " excludes " + other);
    }
  }
  if (!unexpected.empty()) {
    std::string message = unexpected.size() > 1 ? "The following arguments were not expected:"
                                                 : "The following argument was not expected:";
    // Last first, as the desktop lists them.
    for (auto word = unexpected.rbegin(); word != unexpected.rend(); ++word) message += " " + *word;
    return fail(message);
  }
  for (std::size_t i = 0; i < table.size(); ++i)
    if (given[i] && table[i].TakesValue()) table[i].store(o, values[i]);
  exitCode = 0;
  return o;
}

}  // namespace app
