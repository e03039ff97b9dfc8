// The page's command-line reader against the desktop's (CLI11): for every line
// in the table both end the same way (the same options, or the same exit code
// and the same first line on standard error). The page's reader is all the
// web build has, so a word it read differently would start a different game.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app_options.h"

namespace {

// One case of the table. `what` also becomes the test's name through CaseName, so it has to stay
// distinct from the others once spaces and punctuation are dropped.
struct Line {
  const char* what;
  std::vector<std::string> words;  // after the program's name
};

// Every field, so that two readers' options can be compared as text.
std::string Described(const std::optional<app::AppOptions>& o, int exitCode) {
  // The exit code is part of the text even when options are returned, so readers that agree on the
  // options but not on the code still differ.
  std::ostringstream out;
  out << "exit " << exitCode;
  if (!o) return out.str() + ", no options";
  // A field left out here is a field the comparison cannot see, so a new option must be added to
  // this text as well. An unset monkey seed prints as "-", which keeps it apart from a seed of 0.
  out << " headless " << o->headless << " frames " << o->frames << " scene '" << o->scene << "' prefs '"
      << o->prefsPath << "' log '" << o->logPath << "' config '" << o->configUrl << "' sim '" << o->adsSimPath
      << "' report '" << o->adsReportPath << "' tool " << static_cast<int>(o->tool) << " size " << o->width << "x"
      << o->height << " shot '" << o->screenshotPath << "' monkey " << (o->monkey ? std::to_string(*o->monkey) : "-")
      << " autoplay " << o->autoplay << " blind " << o->blind << " house '" << o->housePath << "' debug "
      << o->debugView << " stats " << o->stats << " noOpenUrl " << o->noOpenUrl << " record '" << o->recordPath
      << "' replay '" << o->replayPath << "' difficulty '" << o->difficulty << "'";
  return out.str();
}

// An address check like the game's: "cfg" becomes a file address, "bad" is refused.
app::OptionChecks Checks() {
  app::OptionChecks checks;
  checks.configAddress = [](std::string& value) {
    if (value == "bad") return std::string("the address has no host");
    value = "file:///" + value;
    return std::string();
  };
  return checks;
}

// What is compared between the two readers. `firstError` is empty when nothing was written to
// standard error.
struct Outcome {
  std::string options;  // Described()
  std::string firstError;
};

// Runs one reader on a command line built from `words`. It is a template so that both parse
// functions go through the same steps, with arguments and checks made afresh for each.
template <class Reader>
Outcome Read(Reader read, const std::vector<std::string>& words) {
  std::vector<std::string> args{"keyhouse"};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, so `args` must not grow or change from here on.
  for (auto& a : args) argv.push_back(a.data());
  // The closing null follows the convention for main and is not counted: for "--frames 100" the
  // reader gets a count of 3 and four pointers.
  argv.push_back(nullptr);
  // Starts at a value that stands out, so a reader that leaves the code unset shows "exit -1" in
  // its text.
  int exitCode = -1;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const auto options = read(static_cast<int>(args.size()), argv.data(), exitCode, Checks());
  // Text still held in the C streams' buffers must be written out before the captures are
  // collected, or it could be missing from them.
  std::fflush(stderr);
  std::fflush(stdout);
  const std::string err = testing::internal::GetCapturedStderr();
  // Ends the capture of standard output, which has to happen before the next Read can start one.
  // The text is dropped, so differences in what is printed there go unnoticed.
  testing::internal::GetCapturedStdout();
  // Without a line break find gives npos, and substr then keeps the whole text.
  return {Described(options, exitCode), err.substr(0, err.find('\n'))};
}

class PageOptions : public ::testing::TestWithParam<Line> {};

// The desktop's reader supplies the expected result, so a case needs no written answer; in turn, a
// change made to both readers alike passes unnoticed.
TEST_P(PageOptions, EndTheWayTheDesktopsCommandLineDoes) {
  const Outcome desktop = Read(app::ParseOptions, GetParam().words);
  const Outcome page = Read(app::ParsePageOptions, GetParam().words);
  EXPECT_EQ(page.options, desktop.options);
  EXPECT_EQ(page.firstError, desktop.firstError);
}

// Lines with two mistakes pin down which one is reported first. The seeds 4294967295 and
// 4294967296 sit on either side of the largest 32-bit number. A new case needs just a description
// and its words.
const Line kLines[] = {
    {"no words", {}},
    {"every flag", {"--headless", "--debug-view", "--stats", "--autoplay", "--blind", "--no-open-url"}},
    {"every value",
     {"--frames", "100", "--scene", "Game", "--log", "run.log", "--size", "360x640", "--screenshot", "s.png", "--house",
      "h.json", "--ads-sim", "sim.json", "--ads-report", "r.json", "--monkey", "4294967295", "--record", "r.rec",
      "--difficulty", "hard", "--config-url", "cfg"}},
    {"values joined by an equals sign", {"--frames=5", "--scene=Menu", "--size=64X64"}},
    {"a flag set off by an equals sign", {"--headless=false", "--stats=true", "--autoplay="}},
    {"a flag given a word that is no yes or no", {"--stats=maybe"}},
    {"a replay alone", {"--replay", "r.rec", "--headless"}},
    {"a negative frame count", {"--frames", "-1"}},
    {"a frame count past the limit", {"--frames", "1000000001"}},
    {"a frame count in hexadecimal", {"--frames", "0x10"}},
    {"a window too small", {"--size", "10x10"}},
    {"a seed past 32 bits", {"--monkey", "4294967296"}},
    {"an empty scene", {"--scene", ""}},
    {"an empty value joined by an equals sign", {"--log="}},
    {"a difficulty that is none of the three", {"--difficulty", "easy"}},
    {"a preferences path that is a folder", {"--prefs", "."}},
    {"a configuration address refused", {"--config-url", "bad"}},
    {"a value missing at the end", {"--headless", "--scene"}},
    {"an option nobody knows", {"--no-such-option"}},
    {"words nobody expects", {"a", "--nope", "b", "--zz"}},
    {"an option's value that looks like an option", {"--scene", "--headless"}},
    {"an empty value joined by an equals sign before a word", {"--log=", "run.log"}},
    {"a flag followed by a word", {"--autoplay", "1"}},
    {"a single dash", {"-x"}},
    {"blind without the automatic player", {"--blind"}},
    {"a replay while recording", {"--record", "a", "--replay", "b"}},
    {"a replay with the random tester", {"--monkey", "3", "--replay", "b"}},
    {"a replay with the automatic player", {"--autoplay", "--replay", "b"}},
    {"a difficulty with a replay", {"--difficulty", "hard", "--replay", "b"}},
    {"a bad value before a broken rule", {"--blind", "--frames", "x"}},
    {"a broken rule before a word nobody knows", {"--blind", "--nope"}},
    {"help", {"--help"}},
    {"help by its short name", {"-h", "--headless"}},
    {"the version", {"--version"}},
    {"a bad value with help", {"--frames", "x", "--help"}},
};

// GoogleTest wants parameter names that are unique and free of spaces, so letters and digits alone
// are kept: "a window too small" becomes "awindowtoosmall". Descriptions that differ only in
// punctuation would collide.
std::string CaseName(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Lines, PageOptions, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<Line>& param) { return CaseName(param.param.what); });

// The tools run on the desktop only: the page takes their words for mistakes.
TEST(PageOptionsAlone, RefuseTheToolsSubcommands) {
  // The expected result is written out here because the desktop accepts these words, so its reader
  // can't serve as the model.
  const Outcome page = Read(app::ParsePageOptions, {"config", "check", "ads.json"});
  EXPECT_EQ(page.options, "exit 2, no options");
  // The unexpected words are listed last to first: "config check ads.json" is reported as
  // "ads.json check config".
  EXPECT_EQ(page.firstError, "The following arguments were not expected: ads.json check config");
}

}  // namespace
