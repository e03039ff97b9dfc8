// `keyhouse config check`: what an operator's typo in the document looks like.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/remote_config/config_check.h"
#include "tests/support/local_http_server.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string ShippedPath() {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/config/ads.json";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ConfigCheck, the_shipped_document_has_no_problems) {
  std::ostringstream out;
  EXPECT_EQ(AC::RunConfigCheck(ShippedPath(), out), 0);
  EXPECT_EQ(out.str(), "no problems found\n");
}

TEST(ConfigCheck, a_document_with_typos_lists_one_line_per_problem) {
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

TEST(ConfigCheck, missing_network_names_fall_back_and_switched_off_networks_need_no_units) {
  EXPECT_THAT(AC::CheckConfigText(R"({"BannerType": "MAX", "InterType": "MAX", "IsMaxON": false})"),
              ElementsAre("falls back to ADMOB: RewardType is missing"));
  EXPECT_THAT(AC::CheckConfigText(R"({"BannerType": "IS", "InterType": "MAS", "RewardType": "FAN",
                                      "IsIronON": true, "IsMasON": true, "IsFacebookON": true,
                                      "FacebookInterUnitId": ""})"),
              IsEmpty())
      << "ironSource and MAS use no unit identifiers; Audience Network serves no rewarded video";
}

TEST(ConfigCheck, a_document_that_is_no_json_object_or_cannot_be_fetched_fails) {
  EXPECT_THAT(AC::CheckConfigText("[1]"),
              ElementsAre("cannot be read: the document is an array, not a JSON object"));
  std::ostringstream out;
  EXPECT_EQ(AC::RunConfigCheck(ShippedPath() + ".none", out), 1);
  EXPECT_EQ(out.str().rfind("cannot fetch ", 0), 0u) << out.str();
}

TEST(ConfigCheck, a_document_is_read_from_an_http_address_too) {
  const std::string shipped = ReadFile(ShippedPath());
  keyhouse_test::LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/ads.json", [&](const httplib::Request&, httplib::Response& res) { res.set_content(shipped, "application/json"); });
    s.Get("/typo.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"BannerType": "ADMOB", "InterType": "ADMOB", "RewardType": "ADMOB", "Skipp": true})",
                      "application/json");
    });
  });
  std::ostringstream good, bad;
  EXPECT_EQ(AC::RunConfigCheck(server.Url("/ads.json"), good), 0);
  EXPECT_EQ(AC::RunConfigCheck(server.Url("/typo.json"), bad), 1);
  EXPECT_EQ(bad.str(), "unknown key: Skipp\n");
}

}  // namespace
