// The operator's six optional keys: each good value stored and described by
// `config check`; each bad value one log line, absent for the game, and a
// finding of `config check`.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "ads/remote_config/config_check.h"
#include "ads/remote_config/remote_controller.h"
#include "engine/core/game_object.h"
#include "tests/support/test_run.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The loader ends its log with these lines when the document names ADMOB or no network at all. A
// document given to Load must therefore choose no other network.
const char* kNetworkLines[] = {"BannerType : ADMOB", "InterstitialType : ADMOB", "RewardType : ADMOB"};

// Loads `doc` as the loader does after a download; returns the log lines it wrote
// before the three network lines.
struct Loaded {
  std::vector<std::string> warnings;
  // A copy, because the run that holds the configuration ends when Load returns.
  AC::OperatorSettings settings;
};

Loaded Load(const std::string& doc) {
  keyhouse_test::TestRun t;
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<AC::Remote_Controller>();
  // Hands the text over directly, as if it had been downloaded, so no server or scene is needed.
  loader->_json = doc;
  EXPECT_TRUE(loader->ProssesJsonData());
  Loaded out;
  out.settings = AC::AdsConfigState::Current().Operator;
  const auto& lines = t.Lines();
  EXPECT_GE(lines.size(), 3u);
  EXPECT_TRUE(std::equal(std::begin(kNetworkLines), std::end(kNetworkLines), lines.end() - 3));
  // Whatever stands before the three network lines is a warning about a key, in the order in which
  // the loader wrote it.
  out.warnings.assign(lines.begin(), lines.end() - 3);
  return out;
}

struct BadValue {
  const char* name;
  const char* key;
  // Pasted into the document as it stands, so a JSON string brings its own quotes: "\"-5\"" is a
  // text, "-5" a number.
  const char* value;     // JSON text
  const char* expected;  // what the key must be
  const char* found;     // what the message says it is
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class OperatorKeyBadValue : public ::testing::TestWithParam<BadValue> {};

// Follows one bad value through the loader's log, the stored settings, the findings and the
// description, which must all treat it as absent.
TEST_P(OperatorKeyBadValue, IsOneLogLineCountsAsAbsentAndIsAFinding) {
  const BadValue& c = GetParam();
  // Names ADMOB for all three formats, so that the checker has no fallback to report and the bad
  // value is its single finding.
  const std::string doc =
      std::string(R"({"BannerType": "ADMOB", "InterType": "ADMOB", "RewardType": "ADMOB", ")") + c.key + "\": " +
      c.value + "}";
  const Loaded loaded = Load(doc);
  EXPECT_THAT(loaded.warnings, ElementsAre(std::string("Configuration key ") + c.key + " must be " + c.expected +
                                           " but is " + c.found + "; treated as missing"));
  // Equal to default settings: once stored, a bad value can no longer be told from a key that was
  // never given. Only the log line keeps the difference.
  EXPECT_EQ(loaded.settings, AC::OperatorSettings{});
  EXPECT_THAT(AC::CheckConfigText(doc), ElementsAre(std::string("bad value: ") + c.key + " must be " + c.expected +
                                                    ", is " + c.found + "; the game acts as without it"));
  EXPECT_THAT(AC::DescribeConfigText(doc), IsEmpty());
}

const char* kCount = "a whole number of 0 or more";

// Counts may come as numbers or as texts of digits, but without sign, unit or fraction. 4294967296
// is 2^32, one more than an unsigned 32-bit number can hold. For a count the message quotes a bad
// number or text as written and names the type of anything else; for a flag it always names the
// type.
INSTANTIATE_TEST_SUITE_P(
    Keys, OperatorKeyBadValue,
    ::testing::Values(
        BadValue{"negative_seconds", "InterstitialMinSeconds", "-5", kCount, "-5"},
        BadValue{"negative_seconds_in_text", "InterstitialMinSeconds", "\"-5\"", kCount, "\"-5\""},
        BadValue{"seconds_with_a_unit", "InterstitialMinSeconds", "\"90 s\"", kCount, "\"90 s\""},
        BadValue{"a_fraction_of_a_second", "InterstitialMinSeconds", "1.5", kCount, "1.5"},
        BadValue{"seconds_as_a_flag", "InterstitialMinSeconds", "true", kCount, "boolean"},
        BadValue{"an_empty_count", "InterstitialsPerRun", "\"\"", kCount, "\"\""},
        BadValue{"a_count_beyond_32_bits", "InterstitialsPerRun", "\"4294967296\"", kCount, "\"4294967296\""},
        BadValue{"a_count_as_a_list", "InterstitialsPerRun", "[3]", kCount, "array"},
        BadValue{"a_level_with_a_plus", "InterstitialFromLevel", "\"+1\"", kCount, "\"+1\""},
        BadValue{"a_null_level", "InterstitialFromLevel", "null", kCount, "null"},
        BadValue{"a_flag_in_text", "ContinueByReward", "\"true\"", "a boolean", "string"},
        BadValue{"a_flag_as_a_number", "HintByReward", "1", "a boolean", "number"},
        BadValue{"a_null_flag", "ConsentPrompt", "null", "a boolean", "null"}),
    [](const ::testing::TestParamInfo<BadValue>& c) { return std::string(c.param.name); });

TEST(OperatorKeys, GoodValuesAreStoredAndEachDescribedInOneLine) {
  // Gives counts both ways, "90" and "1" as texts and 3 as a number; all end up as plain numbers
  // in the settings.
  const std::string doc = R"({"InterstitialMinSeconds": "90", "InterstitialsPerRun": 3,
    "InterstitialFromLevel": "1", "ContinueByReward": true, "HintByReward": false, "ConsentPrompt": true})";
  const Loaded loaded = Load(doc);
  EXPECT_THAT(loaded.warnings, IsEmpty());
  EXPECT_EQ(loaded.settings, (AC::OperatorSettings{90, 3, 1, true, false, true}));
  // The document names no network, so the three fallbacks are expected. The point is that none of
  // the six keys adds a finding.
  EXPECT_THAT(AC::CheckConfigText(doc), ElementsAre("falls back to ADMOB: BannerType is missing",
                                                    "falls back to ADMOB: InterType is missing",
                                                    "falls back to ADMOB: RewardType is missing"));
  EXPECT_THAT(AC::DescribeConfigText(doc),
              ElementsAre("InterstitialMinSeconds: at most one interstitial every 90 s",
                          "InterstitialsPerRun: at most 3 interstitials from the game's start to its exit",
                          "InterstitialFromLevel: no interstitial before level 1",
                          "ContinueByReward: the game-over panel offers \"Watch a video to continue\" when a "
                          "rewarded video is ready",
                          "HintByReward: no hints for a rewarded video",
                          "ConsentPrompt: a new install is asked whether adverts may be personalised before its "
                          "first advert"));
}

TEST(OperatorKeys, ZeroIsAGoodValueOfEveryCount) {
  const std::string doc = R"({"InterstitialMinSeconds": 0, "InterstitialsPerRun": "0", "InterstitialFromLevel": 0})";
  // Zero is stored as a value and differs from the empty braces of the three absent flags. Its
  // meaning depends on the key: 0 per run stops interstitials altogether, while 0 seconds and
  // level 0 set no real limit.
  EXPECT_EQ(Load(doc).settings, (AC::OperatorSettings{0, 0, 0, {}, {}, {}}));
  EXPECT_THAT(AC::DescribeConfigText(doc),
              ElementsAre("InterstitialMinSeconds: at most one interstitial every 0 s",
                          "InterstitialsPerRun: no interstitials at all",
                          "InterstitialFromLevel: interstitials from the first level on"));
}

TEST(OperatorKeys, AbsentLeaveTheOffersOffAndLogNothing) {
  const Loaded loaded = Load("{}");
  EXPECT_THAT(loaded.warnings, IsEmpty());
  EXPECT_EQ(loaded.settings, AC::OperatorSettings{});
  EXPECT_THAT(AC::DescribeConfigText("{}"), IsEmpty());
}

TEST(OperatorKeys, TheOffersReadThroughTheFacade) {
  keyhouse_test::TestRun t;
  // The facade must answer before any document has arrived, and an offer is off until one switches
  // it on.
  EXPECT_FALSE(AC::AdsController::HintByReward()) << "before any configuration";
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<AC::Remote_Controller>();
  loader->_json = R"({"HintByReward": true, "ContinueByReward": false})";
  ASSERT_TRUE(loader->ProssesJsonData());
  EXPECT_TRUE(AC::AdsController::HintByReward());
  EXPECT_FALSE(AC::AdsController::ContinueByReward());
  // An offer being on does not make a video available. The document names no network, so rewarded
  // videos fall back to ADMOB, which serves none.
  EXPECT_FALSE(AC::AdsController::RewardReady()) << "no network serves rewarded videos";
}

}  // namespace
