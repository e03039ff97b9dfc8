/*
 * Turns the text of command-line options into fields of AppOptions, driven by one table. Each
 * entry names either a flag field or a pair of functions, a check that returns an empty string or
 * the reason for refusal, and a store that writes the value. The number and size checks run their
 * parser with null outputs for the verdict alone, and the store parses the same text again to fill
 * the fields. A store ignores the parser's answer, so a reader must call it only after the check
 * has passed. Rules between options sit in a second table, which the readers apply themselves.
 */
#include "option_table.h"

#include <array>

#include "engine/core/preferences.h"

namespace app {

// The first x splits the text, and a second one fails as a non-digit: 720x1280 gives 720 and 1280,
// while 720x and 7x2x0 are refused. The outputs may be null and are written only on success.
bool ParseSize(const std::string& text, int* width, int* height) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  int w = 0, h = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == x) continue;
    if (text[i] < '0' || text[i] > '9') return false;
    int& v = i < x ? w : h;
    // Stops before the multiplication can overflow: 100000 may still take one more digit, which
    // makes at most 1000009, and the digit after that is refused here.
    if (v > 100000) return false;
    v = v * 10 + (text[i] - '0');
  }
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) return false;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

// Digits only, so a sign, a space or an empty text is refused. Leading zeros are read as decimal
// but count towards the ten characters. The output is left alone on failure.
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
  // Wider than the result, so that ten digits, up to 9999999999, fit before the range test:
  // 4294967295 passes and 4294967296 is refused instead of wrapping to 0.
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (n > 0xffffffffull) return false;
  if (seed) *seed = static_cast<std::uint32_t>(n);
  return true;
}

// Returns an empty string when the path will do, otherwise a whole sentence with the path in front
// of the reason.
std::string PrefsPathCheck(const std::string& path) {
  const std::string problem = engine::Preferences::PathProblem(path);
  return problem.empty() ? std::string() : path + " " + problem + "; give the path of a preferences file";
}

namespace {

// An empty value is a mistake, never "the default": the default is to leave the option out.
constexpr const char* kEmptyOption = "an empty value; leave the option out for the default";

// The check for options that take free text. It does not look at whether a named file or scene
// exists.
std::string NotEmpty(std::string& v, const OptionChecks&) { return v.empty() ? std::string(kEmptyOption) : std::string(); }

// Frames, size and seed are read as text and converted here: a general reader
// would clamp a huge number to the largest integer and read a leading 0 as octal.
std::string FramesCheck(std::string& v, const OptionChecks&) {
  return ParseFrames(v, nullptr) ? std::string()
                                 : v + " is not a whole number from 0 to " + std::to_string(kMaxFrames) +
                                       " (0: run until quit)";
}
std::string SizeCheck(std::string& v, const OptionChecks&) {
  return ParseSize(v, nullptr, nullptr) ? std::string()
                                        : v + " is not WxH with each side from " + std::to_string(kMinSide) + " to " +
                                              std::to_string(kMaxSide) + " pixels, e.g. 720x1280";
}
std::string SeedCheck(std::string& v, const OptionChecks&) {
  return ParseSeed(v, nullptr) ? std::string() : v + " is not a whole number from 0 to 4294967295";
}
std::string PrefsCheck(std::string& v, const OptionChecks& checks) {
  // Emptiness is tested first, since the path message would otherwise begin with no path at all.
  const std::string empty = NotEmpty(v, checks);
  return empty.empty() ? PrefsPathCheck(v) : empty;
}
std::string ConfigUrlCheck(std::string& v, const OptionChecks& checks) {
  if (v.empty()) return kEmptyOption;
  // Without a callback from the caller, every value that is not empty passes unchanged.
  if (!checks.configAddress) return std::string();
  // The copy is taken before the call because the callback may rewrite v into the form to be
  // stored, while the message has to quote what was typed.
  const std::string given = v, problem = checks.configAddress(v);
  return problem.empty() ? problem : given + ": " + problem;
}
std::string DifficultyCheck(std::string& v, const OptionChecks&) {
  // The match is exact, so Hard with a capital is refused.
  return v == "practice" || v == "normal" || v == "hard" ? std::string() : v + " not in {practice,normal,hard}";
}

// Where a checked value goes.
template <std::string AppOptions::*Field>
void StoreText(AppOptions& o, const std::string& v) {
  // The field is a template argument, so each use is a plain function that fits the table's store
  // pointer.
  o.*Field = v;
}
void StoreFrames(AppOptions& o, const std::string& v) { ParseFrames(v, &o.frames); }
void StoreSize(AppOptions& o, const std::string& v) { ParseSize(v, &o.width, &o.height); }
void StoreSeed(AppOptions& o, const std::string& v) {
  std::uint32_t seed = 0;
  ParseSeed(v, &seed);
  // Storing marks the option as given, so seed 0 turns the random tester on like any other seed.
  o.monkey = seed;
}

constexpr OptionSpec Flag(const char* name, bool AppOptions::*field, const char* help) {
  // The set field pointer is what makes TakesValue false; check and store stay null and must not
  // be called for a flag.
  return OptionSpec{name, help, field, nullptr, nullptr};
}
constexpr OptionSpec Value(const char* name, std::string (*check)(std::string&, const OptionChecks&),
                           void (*store)(AppOptions&, const std::string&), const char* help) {
  return OptionSpec{name, help, nullptr, check, store};
}

// The order counts: help lists the entries this way, and the page's reader reports the first bad
// value in this order. That reader also uses an entry's position as the index into its own arrays.
const std::array kOptions{
    Flag("--headless", &AppOptions::headless, "No window; sound goes to the dummy audio driver; fixed 1/60 s frames"),
    Value("--frames", FramesCheck, StoreFrames, "Exit after N frames (0: run until quit)"),
    Value("--scene", NotEmpty, StoreText<&AppOptions::scene>, "Start scene, by name"),
    Value("--prefs", PrefsCheck, StoreText<&AppOptions::prefsPath>, "Preferences file"),
    Value("--log", NotEmpty, StoreText<&AppOptions::logPath>, "Also append the log to this file"),
    Value("--size", SizeCheck, StoreSize, "Window size in pixels, WxH (default 720x1280)"),
    Value("--screenshot", NotEmpty, StoreText<&AppOptions::screenshotPath>,
          "Write the last frame to this PNG file before exit"),
    Flag("--debug-view", &AppOptions::debugView, "Draw the enemy's view cone on the floor"),
    Flag("--stats", &AppOptions::stats, "Show the frame statistics (fps, frame time, draw calls)"),
    Flag("--autoplay", &AppOptions::autoplay,
         "An automatic player plays the game scene from the stored level to the end; exit 1 unless every "
         "level passes within 60 % of its time-out"),
    Flag("--blind", &AppOptions::blind,
         "With --autoplay: the player does not know where the keys are; it searches what it sees, and "
         "exits 1 unless every level passes within its time-out"),
    Value("--house", NotEmpty, StoreText<&AppOptions::housePath>,
          "House data file (default: the shipped assets/house/house.json)"),
    Value("--config-url", ConfigUrlCheck, StoreText<&AppOptions::configUrl>,
          "Advertising configuration: an http, https or file address, or a file path"),
    Value("--ads-sim", NotEmpty, StoreText<&AppOptions::adsSimPath>, "Ad-network simulator settings (JSON file)"),
    Value("--ads-report", NotEmpty, StoreText<&AppOptions::adsReportPath>,
          "At exit, write what happened to the adverts (per format and network: requests, shown, dropped "
          "by rule, rewards, failed loads) to this JSON file"),
    Flag("--no-open-url", &AppOptions::noOpenUrl, "Log web pages (privacy links) instead of opening them in the browser"),
    Value("--monkey", SeedCheck, StoreSeed,
          "Random taps and stick pushes with this seed (the same seed, the same run); with --autoplay, "
          "a burst of them at the start of each level, then the automatic player plays the level on"),
    Value("--record", NotEmpty, StoreText<&AppOptions::recordPath>,
          "Write every input event of the run to this file, for --replay"),
    Value("--replay", NotEmpty, StoreText<&AppOptions::replayPath>,
          "Play a recording back on the headless host and print the state digest"),
    Value("--difficulty", DifficultyCheck, StoreText<&AppOptions::difficulty>,
          "practice (the enemy neither hunts nor catches), normal (the default) or hard (it hears, and "
          "closets hide); stored, as the choice beside the characters is"),
};

// Needs works one way: --blind alone is refused, --autoplay alone is fine. Names must be spelled
// as in the option table, because the page's reader takes an unknown name as not given, and an
// Excludes rule would then never apply.
const std::array kRules{
    OptionRule{"--blind", OptionRule::Kind::Needs, "--autoplay"},
    // A recording played back drives the player alone.
    OptionRule{"--replay", OptionRule::Kind::Excludes, "--record"},
    OptionRule{"--replay", OptionRule::Kind::Excludes, "--monkey"},
    OptionRule{"--replay", OptionRule::Kind::Excludes, "--autoplay"},
    OptionRule{"--difficulty", OptionRule::Kind::Excludes, "--replay"},
};

}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }
std::span<const OptionRule> OptionRules() { return kRules; }

// Compares the whole name, so a word such as --scene=Game has to be split first. The pointer leads
// into the table itself, which lets a caller work out the entry's index by subtraction.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& spec : kOptions)
    if (name == spec.name) return &spec;
  return nullptr;
}

}  // namespace app
