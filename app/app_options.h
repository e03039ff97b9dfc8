#pragma once
// The keyhouse command line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  long frames = 0;        ///< exit after this many frames; 0 runs until quit
  std::string scene;      ///< start scene by name; empty: the default scene
  std::string prefsPath;  ///< empty: the user data folder
  std::string logPath;    ///< empty: standard output only
  std::string configUrl;  ///< advertising configuration address; empty: the shipped one
  std::string adsSimPath; ///< ad-network simulator settings; empty: its defaults
  std::string adsReportPath;  ///< --ads-report: write the run's advert counts here at exit; empty: none
  /// A tool run instead of the game.
  enum class Tool { None, ConfigCheck, HouseCheck } tool = Tool::None;
  std::string configCheckTarget;  ///< `config check FILE|URL`: the document to check
  std::string houseCheckTarget;   ///< `house check FILE`: the house data file to check
  int width = 720;        ///< window size in pixels (--size WxH)
  int height = 1280;
  std::string screenshotPath;  ///< write the last frame here as a PNG; empty: none
  std::optional<std::uint32_t> monkey;  ///< --monkey SEED: the random tester plays (sticks, taps, keys), with this seed
  bool autoplay = false;       ///< the automatic player plays the game scene from the stored level to the end
  bool blind = false;          ///< --blind: the automatic player does not know where the keys are
  std::string housePath;       ///< house data file; empty: the shipped assets/house/house.json
  bool debugView = false;      ///< draw the testers' overlays (the enemy's view cone)
  bool stats = false;          ///< the frame-statistics overlay for the whole run
  bool noOpenUrl = false;  ///< log web pages instead of opening them in the browser
  std::string recordPath;  ///< --record: write the run's input here
  std::string replayPath;  ///< --replay: play this recording back (headless)
  std::string difficulty;  ///< --difficulty practice|normal|hard, stored before the first scene; empty: as stored
};

/// [Limit: pixels] each side of --size.
inline constexpr int kMinSide = 64;
inline constexpr int kMaxSide = 16384;
/// [Limit: frames] the largest --frames (more than 190 days at 60 frames a second).
inline constexpr long kMaxFrames = 1000000000;

/// Parses "WxH" (kMinSide..kMaxSide each); false for anything else.
bool ParseSize(const std::string& text, int* width, int* height);
/// Parses a decimal seed from 0 to 4294967295; false for anything else.
bool ParseSeed(const std::string& text, std::uint32_t* seed);
/// Parses a decimal frame count from 0 to kMaxFrames; false for anything else.
bool ParseFrames(const std::string& text, long* frames);

/// "" when `path` can hold the preferences file (missing or a regular file),
/// else why not: a folder, device or FIFO is refused rather than used.
std::string PrefsPathCheck(const std::string& path);

/// Checks the command line needs from the layers above this one.
struct OptionChecks {
  /// Turns a --config-url value into the address to fetch; "" when it can, else
  /// why not (the value is left as given).
  std::function<std::string(std::string& value)> configAddress;
};

/// Parses the command line. On --help, or on an error (after a clear message on
/// standard error and the usage hint), returns no options and sets `exitCode`
/// (0 for help, 2 for errors). A value that cannot be used, an empty one
/// included, and options that cannot go together are errors.
std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode, const OptionChecks& checks = {});

/// The same options read the page's way (page_options.cpp), without CLI11 and
/// without the tools' subcommands, with the same messages and exit codes; the
/// web build reads its command line so. Help is a plain list of the options.
std::optional<AppOptions> ParsePageOptions(int argc, char** argv, int& exitCode, const OptionChecks& checks = {});

}  // namespace app
