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
