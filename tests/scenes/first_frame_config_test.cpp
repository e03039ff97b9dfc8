// A headless run's first game frame waits for the configuration download, so a
// tester's `--scene Game --frames 1` always sees the configuration; the window
// never waits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/remote_config/remote_controller.h"
#include "engine/platform/http_client.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_run.h"

namespace {

using ::testing::IsSupersetOf;

// Slow enough that no frame of the game scene could see the answer by luck.
const keyhouse_test::HttpRoute kSlow{
    .path = "/slow.json",
    .body = R"({"IsMaxON": true, "BannerType": "MAX", "InterType": "MAX", "RewardType": "IS"})",
    .delayMs = 300};

struct FirstFrame {
  const char* name;
  bool silentServer;  // accepts and never answers
  double wait;        // firstFrameWait
  bool configured;    // the configuration is in place after the first frame
};

void PrintTo(const FirstFrame& c, std::ostream* os) { *os << c.name; }

class FirstGameFrame : public ::testing::TestWithParam<FirstFrame> {};

TEST_P(FirstGameFrame, HoldsForTheDownloadOnlyWhenAskedTo) {
  const FirstFrame& c = GetParam();
  keyhouse_test::LocalHttpServer server{{kSlow}};
  keyhouse_test::SilentPort silent;
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  scenes::ConfigureAds(t.run(), {c.silentServer ? silent.Url("/ads.json") : server.Url("/slow.json"), "", c.wait});
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.Step();

  EXPECT_EQ(AC::Remote_Controller::ADTYPE().has_value(), c.configured);
  EXPECT_EQ(engine::HttpClient::Of(t.run()).InFlight(), c.configured ? 0u : 1u);
  if (c.configured) {
    EXPECT_THAT(t.Lines(), IsSupersetOf({"BannerType : MAX", "InterstitialType : MAX", "RewardType : IS"}));
  } else {
    EXPECT_FALSE(t.Logged("BannerType : MAX"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FirstGameFrame,
    ::testing::Values(FirstFrame{"headless", false, scenes::kHeadlessConfigWait, true},
                      FirstFrame{"window", false, 0.0, false},
                      FirstFrame{"headless_with_a_server_that_never_answers", true, 0.3, false}),
    [](const ::testing::TestParamInfo<FirstFrame>& c) { return std::string(c.param.name); });

}  // namespace
