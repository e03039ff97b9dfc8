#include "app_options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode) {
  AppOptions o;
  CLI::App cli{"Keyhouse - a first-person escape game", "keyhouse"};
  cli.add_flag("--headless", o.headless, "No window and no audio device; fixed 1/60 s frames");
  cli.add_option("--frames", o.frames, "Exit after N frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", o.scene, "Start scene, by name");
  cli.add_option("--prefs", o.prefsPath, "Preferences file");
  cli.add_option("--log", o.logPath, "Also append the log to this file");
  cli.add_option("--config-url", o.configUrl, "Advertising configuration address (http, https or file)");
  cli.add_option("--ads-sim", o.adsSimPath, "Ad-network simulator settings (JSON file)");
  auto* config = cli.add_subcommand("config", "Advertising configuration tools");
  auto* check = config->add_subcommand("check", "List problems in a configuration document; exit 1 if any");
  check->add_option("document", o.configCheckTarget, "File path or http, https or file address")->required();
  config->require_subcommand(1);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    exitCode = 2;
    return std::nullopt;
  }
  exitCode = 0;
  return o;
}

}  // namespace app
