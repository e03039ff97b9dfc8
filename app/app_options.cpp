// The desktop's command line, on CLI11: the options of option_table.h, with
// --help, --version and the tools' subcommands.

#include "app_options.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "option_table.h"

namespace app {

std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode, const OptionChecks& checks) {
  AppOptions o;
  CLI::App cli{"Keyhouse - a first-person escape game", "keyhouse"};
  cli.set_version_flag("--version", "keyhouse " KEYHOUSE_VERSION);
  const auto table = OptionTable();
  // Both vectors run parallel to `table` and get their full size at once: CLI11 keeps a reference
  // to values[i], which growth of the vector would leave dangling.
  std::vector<std::string> values(table.size());
  std::vector<CLI::Option*> added(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionSpec& spec = table[i];
    if (!spec.TakesValue()) {
      // A flag is written straight into `o` through its member pointer, so it needs no entry in
      // `values`.
      added[i] = cli.add_flag(spec.name, o.*spec.flag, spec.help);
      continue;
    }
    // The check may rewrite the text in place; a non-empty return is the error message.
    added[i] = cli.add_option(spec.name, values[i], spec.help)
                   ->transform(CLI::Validator([&spec, &checks](std::string& v) { return spec.check(v, checks); }, ""));
  }
  // Needs the loop above to be finished, because get_option finds only options already added.
  for (const OptionRule& rule : OptionRules()) {
    CLI::Option* option = cli.get_option(rule.option);
    CLI::Option* other = cli.get_option(rule.other);
    if (rule.kind == OptionRule::Kind::Needs)
      option->needs(other);
    else
      option->excludes(other);
  }
  auto* config = cli.add_subcommand("config", "Advertising configuration tools");
  auto* check = config->add_subcommand("check", "List problems in a configuration document; exit 1 if any");
  const auto notEmpty = [](const char* why) {
    return CLI::Validator([why](const std::string& v) { return v.empty() ? std::string(why) : std::string(); },
                          "NOT EMPTY");
  };
  check->add_option("document", o.configCheckTarget, "File path or http, https or file address")
      ->required()
      ->check(notEmpty("an empty value; give a file path or an address"));
  // Exactly one subcommand is required, so `keyhouse config` alone is an error.
  config->require_subcommand(1);
  auto* houseTools = cli.add_subcommand("house", "House data tools");
  auto* houseCheck = houseTools->add_subcommand("check", "Check a house data file against the content rules; exit 1 if any is broken");
  houseCheck->add_option("file", o.houseCheckTarget, "House data file (JSON)")
      ->required()
      ->check(notEmpty("an empty value; give a house data file"));
  houseTools->require_subcommand(1);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    // Called for its message only; CLI11's own code is replaced by 2.
    cli.exit(e);
    exitCode = 2;
    return std::nullopt;
  }
  // Only options actually given are stored, after the whole line has parsed, so the others keep
  // their defaults: without --size the window stays 720 by 1280.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].TakesValue() && added[i]->count() > 0) table[i].store(o, values[i]);
  if (check->parsed()) o.tool = AppOptions::Tool::ConfigCheck;
  if (houseCheck->parsed()) o.tool = AppOptions::Tool::HouseCheck;
  exitCode = 0;
  return o;
}

}  // namespace app
