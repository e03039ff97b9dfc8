// `keyhouse config check`: what an operator's typo in the document looks like.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/controller/network_table.h"
#include "ads/remote_config/config_check.h"
#include "ads/remote_config/json_data.h"
#include "tests/support/local_http_server.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The environment variable names the source tree. Without it the path is relative to the working
// directory, so the tests must then be started from the top of the tree.
std::string ShippedPath() {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/config/ads.json";
}

// Reports no error: a file that cannot be opened yields an empty text, and the failure shows up in
// the caller's comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ConfigCheck, TheShippedDocumentHasNoProblems) {
  std::ostringstream out;
  EXPECT_EQ(AC::RunConfigCheck(ShippedPath(), out), 0);
  EXPECT_EQ(out.str(), "no problems found\n");
}

TEST(ConfigCheck, ADocumentWithTyposListsOneLinePerProblem) {
  // Findings come out by kind, not in document order: unknown keys, wrong types, fallbacks, then
  // unit identifiers. BannerType is the first key here but the third finding. "ismason" counts as
  // unknown because keys must match in case, and YANDEX has its reward unit and so adds no line.
  const char* doc = R"({
    "BannerType": "max", "InterType": "FAN", "IsMaxON": "yes", "ismason": true,
    "IsFacebookON": true, "FacebookInterUnitId": "",
    "IsYandexON": true, "RewardType": "YANDEX", "YandexRewardUnitId": "ya-reward"
  })";
  EXPECT_THAT(AC::CheckConfigText(doc),
              ElementsAre("unknown key: ismason", "wrong type: IsMaxON must be a boolean, is string",
                          "falls back to ADMOB: BannerType \"max\" is not a network name",
                          "empty unit identifier: FAN is on (IsFacebookON) and serves interstitials, but "
                          "FacebookInterUnitId is empty"));
}

// A document that serves every format, with its keys and units; each case
// replaces or adds a few keys, or, for repeated keys, gives the text whole.
const char* kServing = R"({"BannerType": "MAX", "InterType": "IS", "RewardType": "YANDEX",
  "IsMaxON": true, "MaxId": "max-key", "MaxBannerId": "b", "IsIronON": true, "IronKey": "iron-key",
  "IsYandexON": true, "YandexRewardUnitId": "r"})";

struct CheckCase {
  const char* name;
  // The merge can add or replace a key but not remove one, so a case about a missing key needs the
  // "text:" form.
  std::string changes;  // a JSON object merged over kServing, or a whole text starting with "text:"
  std::vector<std::string> lines;
};

std::string Document(const std::string& changes) {
  // A parsed object holds each key once, so parsing and dumping would lose the repeated keys that
  // some cases are about. Such a text skips the merge and loses just its five-character "text:"
  // mark.
  if (changes.rfind("text:", 0) == 0) return changes.substr(5);
  auto doc = nlohmann::json::parse(kServing);
  doc.update(nlohmann::json::parse(changes));
  return doc.dump();
}

// Lets a failure show the case's name. GoogleTest finds this by argument-dependent lookup, so it
// must stay in the namespace of CheckCase.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ConfigCheckFinding : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ConfigCheckFinding, IsOneLineOfItsOwn) {
  // Compares the whole list, so an extra finding, a missing one or a different order fails the
  // case.
  EXPECT_EQ(AC::CheckConfigText(Document(GetParam().changes)), GetParam().lines);
}

// Each case changes one thing in a document that otherwise has no findings. A switched-off network
// is reported once and its units are left alone. For repeated keys the last value counts: IsIronON
// goes from false to true, so IS is on and no "switched off" line appears. Repeats inside a nested
// value are not looked at, so Extra is reported only as unknown.
std::vector<CheckCase> Findings() {
  return {
      {"a_serving_document", "{}", {}},
      {"the_chosen_interstitial_network_switched_off",
       R"({"InterType": "FAN", "IsFacebookON": false, "FacebookInterUnitId": "i"})",
       {"switched off: InterType \"FAN\", but IsFacebookON is not true, so no interstitials are shown"}},
      {"the_chosen_banner_network_switched_off_leaves_its_units_unchecked",
       R"({"IsMaxON": false, "MaxBannerId": ""})",
       {"switched off: BannerType \"MAX\", but IsMaxON is not true, so no banners are shown"}},
      {"rewarded_videos_on_audience_network", R"({"RewardType": "FAN", "IsFacebookON": true})",
       {"serves nothing: RewardType \"FAN\", but FAN cannot serve rewarded videos in this game"}},
      {"appodeal_and_kelda_for_any_format",
       R"({"BannerType": "APPODEAL", "InterType": "KELDA", "RewardType": "APPODEAL", "IsAppoDealON": true,
           "IsKeldaON": true})",
       {"serves nothing: BannerType \"APPODEAL\", but APPODEAL cannot serve banners in this game",
        "serves nothing: InterType \"KELDA\", but KELDA cannot serve interstitials in this game",
        "serves nothing: RewardType \"APPODEAL\", but APPODEAL cannot serve rewarded videos in this game"}},
      {"ADMOB_chosen_on_purpose_is_no_finding", R"({"BannerType": "ADMOB"})", {}},
      {"empty_sdk_keys_of_switched_on_networks", R"({"MaxId": "", "IronKey": ""})",
       {"empty SDK key: IS is on (IsIronON), but IronKey is empty",
        "empty SDK key: MAX is on (IsMaxON), but MaxId is empty"}},
      {"a_missing_sdk_key_of_a_network_not_chosen", R"({"IsMaxON": true, "BannerType": "IS"})", {}},
      {"a_missing_sdk_key", "text:{\"BannerType\": \"IS\", \"InterType\": \"IS\", \"RewardType\": \"IS\", "
                            "\"IsIronON\": true}",
       {"empty SDK key: IS is on (IsIronON), but IronKey is empty"}},
      {"networks_that_need_no_unit_identifiers", R"({"BannerType": "IS", "InterType": "MAS", "IsMasON": true})",
       {}},
      {"a_key_given_twice_and_one_given_three_times",
       "text:{\"BannerType\": \"IS\", \"InterType\": \"IS\", \"RewardType\": \"IS\", \"IronKey\": \"k\", "
       "\"IsIronON\": false, \"IsIronON\": true, \"Skip\": true, \"Skip\": false, \"Skip\": true}",
       {"duplicate key: IsIronON appears 2 times; only the last one counts",
        "duplicate key: Skip appears 3 times; only the last one counts"}},
      {"a_repeated_key_inside_a_value_is_no_duplicate",
       "text:{\"BannerType\": \"ADMOB\", \"InterType\": \"ADMOB\", \"RewardType\": \"ADMOB\", "
       "\"Extra\": {\"a\": 1, \"a\": [{\"a\": 2}]}}",
       {"unknown key: Extra"}},
  };
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigCheckFinding, ::testing::ValuesIn(Findings()),
                         [](const ::testing::TestParamInfo<CheckCase>& c) { return std::string(c.param.name); });

// ADMOB written out is no finding, as a case above shows, but a missing name is: the result in the
// game is the same, yet the operator may not have meant it. MAX has its key and both units, so
// nothing else is reported.
TEST(ConfigCheck, a_missing_network_name_falls_back_to_ADMOB) {
  EXPECT_THAT(AC::CheckConfigText(R"({"BannerType": "MAX", "InterType": "MAX", "IsMaxON": true, "MaxId": "k",
                                      "MaxBannerId": "b", "MaxInterId": "i"})"),
              ElementsAre("falls back to ADMOB: RewardType is missing"));
}

TEST(ConfigCheck, ADocumentThatIsNoJsonObjectOrCannotBeFetchedFails) {
  EXPECT_THAT(AC::CheckConfigText("[1]"),
              ElementsAre("cannot be read: the document is an array, not a JSON object"));
  std::ostringstream out;
  // The suffix turns the path into one that does not exist. Only the start of the message is
  // compared, because the rest depends on the path and the reason for the failure.
  EXPECT_EQ(AC::RunConfigCheck(ShippedPath() + ".none", out), 1);
  EXPECT_EQ(out.str().rfind("cannot fetch ", 0), 0u) << out.str();
}

TEST(ConfigCheck, ADocumentIsReadFromAnHttpAddressToo) {
  const std::string shipped = ReadFile(ShippedPath());
  keyhouse_test::LocalHttpServer server({
      keyhouse_test::JsonRoute("/ads.json", shipped),
      keyhouse_test::JsonRoute("/typo.json",
                               R"({"BannerType": "ADMOB", "InterType": "ADMOB", "RewardType": "ADMOB", "Skipp": true})"),
  });
  std::ostringstream good, bad;
  EXPECT_EQ(AC::RunConfigCheck(server.Url("/ads.json"), good), 0);
  // The result is 1 for a document with findings as well as for one that cannot be fetched; the
  // printed text tells the two apart.
  EXPECT_EQ(AC::RunConfigCheck(server.Url("/typo.json"), bad), 1);
  EXPECT_EQ(bad.str(), "unknown key: Skipp\n");
}

}  // namespace

namespace {

// A misspelt key in the network table would read as an empty text or a false
// flag for every document, and no document could switch that network on.
TEST(NetworkTable, NamesOnlyKeysTheDocumentHasWithTheirTypes) {
  const auto& keys = AC::JsonDataKeys();
  std::string error;
  AC::JsonDataReport report;
  std::string doc = "{";
  for (std::string_view key : keys) {
    // Tells flags from texts by the key's name: "Skip" and names that start with "Is" are flags. A
    // new flag named otherwise would get a text here, so this rule and the same one in the
    // loader's tests must change with it.
    const bool flag = key == "Skip" || key.substr(0, 2) == "Is";
    // The text holds just "{" before the first key, so a size above 1 means that a comma is due.
    doc += (doc.size() > 1 ? ", \"" : "\"") + std::string(key) + "\": " + (flag ? "true" : "\"x\"");
  }
  const AC::Json_Data everything = *AC::ReadJsonData(doc + "}", report, error);
  for (const AC::NetworkRow& row : AC::NetworkRows()) {
    SCOPED_TRACE(std::string(row.name));
    // Every flag in the document is true and every text is "x", so a key that the lookup does not
    // know stands out as false or as a different text.
    EXPECT_TRUE(AC::FlagValue(everything, row.switchKey)) << row.switchKey;
    // A column may be empty for a network that has no such key, so empty names are skipped and not
    // looked up.
    for (std::string_view key : {row.sdkKey, row.unitKeys[0], row.unitKeys[1], row.unitKeys[2], row.nativeKey})
      if (!key.empty()) {
        EXPECT_EQ(AC::TextValue(everything, key), "x") << key;
      }
  }
}

}  // namespace
