#include "app_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/preferences.h"

namespace app {

bool ParseSize(const std::string& text, int* width, int* height) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  int w = 0, h = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == x) continue;
    if (text[i] < '0' || text[i] > '9') return false;
    int& v = i < x ? w : h;
    if (v > 100000) return false;
    v = v * 10 + (text[i] - '0');
  }
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) return false;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool ParseFrames(const std::string& text, long* frames) {
  if (text.empty() || text.size() > 10) return false;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > kMaxFrames) return false;
  if (frames) *frames = n;
  return true;
}

bool ParseSeed(const std::string& text, std::uint32_t* seed) {
  if (text.empty() || text.size() > 10) return false;
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (n > 0xffffffffull) return false;
  if (seed) *seed = static_cast<std::uint32_t>(n);
  return true;
}

std::string PrefsPathCheck(const std::string& path) {
  const std::string problem = engine::Preferences::PathProblem(path);
  return problem.empty() ? std::string() : path + " " + problem + "; give the path of a preferences file";
}

namespace {

// An empty value is a mistake, never "the default": the default is to leave the option out.
constexpr const char* kEmptyOption = "an empty value; leave the option out for the default";

CLI::Validator NotEmpty(const char* why) {
  return CLI::Validator([why](const std::string& v) { return v.empty() ? std::string(why) : std::string(); }, "NOT EMPTY");
}

const CLI::Validator kNotEmpty = NotEmpty(kEmptyOption);

}  // namespace

std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode, const OptionChecks& checks) {
  AppOptions o;
  CLI::App cli{"Keyhouse - a first-person escape game", "keyhouse"};
  cli.set_version_flag("--version", "keyhouse " KEYHOUSE_VERSION);
  cli.add_flag("--headless", o.headless, "No window; sound goes to the dummy audio driver; fixed 1/60 s frames");
  // Read as text and converted here: the library would clamp a huge number to
  // the largest integer and read a leading 0 as octal.
  std::string frames;
  cli.add_option("--frames", frames, "Exit after N frames (0: run until quit)")
      ->check([](const std::string& v) {
        return ParseFrames(v, nullptr) ? std::string()
                                       : v + " is not a whole number from 0 to " + std::to_string(kMaxFrames) +
                                             " (0: run until quit)";
      });
  cli.add_option("--scene", o.scene, "Start scene, by name")->check(kNotEmpty);
  cli.add_option("--prefs", o.prefsPath, "Preferences file")->check(kNotEmpty)->check(PrefsPathCheck);
  cli.add_option("--log", o.logPath, "Also append the log to this file")->check(kNotEmpty);
  std::string size;
  cli.add_option("--size", size, "Window size in pixels, WxH (default 720x1280)")
      ->check([](const std::string& v) {
        return ParseSize(v, nullptr, nullptr) ? std::string()
                                              : v + " is not WxH with each side from " + std::to_string(kMinSide) +
                                                    " to " + std::to_string(kMaxSide) + " pixels, e.g. 720x1280";
      });
  cli.add_option("--screenshot", o.screenshotPath, "Write the last frame to this PNG file before exit")->check(kNotEmpty);
  cli.add_flag("--debug-view", o.debugView, "Draw the enemy's view cone on the floor");
  cli.add_flag("--stats", o.stats, "Show the frame statistics (fps, frame time, draw calls)");
  cli.add_flag("--autoplay", o.autoplay,
               "An automatic player plays the game scene from the stored level to the end; exit 1 unless every "
               "level passes within 60 % of its time-out");
  cli.add_flag("--blind", o.blind,
               "With --autoplay: the player does not know where the keys are; it searches what it sees, and "
               "exits 1 unless every level passes within its time-out")
      ->needs("--autoplay");
  cli.add_option("--house", o.housePath, "House data file (default: the shipped assets/house/house.json)")->check(kNotEmpty);
  auto* configUrl =
      cli.add_option("--config-url", o.configUrl, "Advertising configuration: an http, https or file address, or a file path")
          ->check(kNotEmpty);
  if (checks.configAddress)
    configUrl->transform(CLI::Validator([f = checks.configAddress](std::string& v) {
      if (v.empty()) return std::string(kEmptyOption);
      const std::string given = v, problem = f(v);
      return problem.empty() ? problem : given + ": " + problem;
    }, "ADDRESS"));
  cli.add_option("--ads-sim", o.adsSimPath, "Ad-network simulator settings (JSON file)")->check(kNotEmpty);
  cli.add_option("--ads-report", o.adsReportPath,
                 "At exit, write what happened to the adverts (per format and network: requests, shown, dropped "
                 "by rule, rewards, failed loads) to this JSON file")
      ->check(kNotEmpty);
  cli.add_flag("--no-open-url", o.noOpenUrl, "Log web pages (privacy links) instead of opening them in the browser");
  std::string monkey;
  auto* monkeyOption =
      cli.add_option("--monkey", monkey,
                     "Random taps and stick pushes with this seed (the same seed, the same run); with --autoplay, "
                     "a burst of them at the start of each level, then the automatic player plays the level on")
          ->check([](const std::string& v) {
            return ParseSeed(v, nullptr) ? std::string() : v + " is not a whole number from 0 to 4294967295";
          });
  cli.add_option("--record", o.recordPath, "Write every input event of the run to this file, for --replay")
      ->check(kNotEmpty);
  cli.add_option("--replay", o.replayPath, "Play a recording back on the headless host and print the state digest")
      ->check(kNotEmpty)
      ->excludes("--record")
      ->excludes(monkeyOption)
      ->excludes("--autoplay");
  cli.add_option("--difficulty", o.difficulty,
                 "practice (the enemy neither hunts nor catches), normal (the default) or hard (it hears, and "
                 "closets hide); stored, as the choice beside the characters is")
      ->check(CLI::IsMember({"practice", "normal", "hard"}))
      ->excludes("--replay");
  auto* config = cli.add_subcommand("config", "Advertising configuration tools");
  auto* check = config->add_subcommand("check", "List problems in a configuration document; exit 1 if any");
  check->add_option("document", o.configCheckTarget, "File path or http, https or file address")
      ->required()
      ->check(NotEmpty("an empty value; give a file path or an address"));
  config->require_subcommand(1);
  auto* houseTools = cli.add_subcommand("house", "House data tools");
  auto* houseCheck = houseTools->add_subcommand("check", "Check a house data file against the content rules; exit 1 if any is broken");
  houseCheck->add_option("file", o.houseCheckTarget, "House data file (JSON)")
      ->required()
      ->check(NotEmpty("an empty value; give a house data file"));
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
    cli.exit(e);
    exitCode = 2;
    return std::nullopt;
  }
  if (!size.empty()) ParseSize(size, &o.width, &o.height);
  if (!frames.empty()) ParseFrames(frames, &o.frames);
  if (!monkey.empty()) {
    std::uint32_t seed = 0;
    ParseSeed(monkey, &seed);
    o.monkey = seed;
  }
  if (check->parsed()) o.tool = AppOptions::Tool::ConfigCheck;
  if (houseCheck->parsed()) o.tool = AppOptions::Tool::HouseCheck;
  exitCode = 0;
  return o;
}

}  // namespace app
