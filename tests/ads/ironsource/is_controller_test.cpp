/*
 * Runs the ironSource adapter against a simulated SDK and checks what reaches the SDK, the log,
 * the screen and the game's callbacks. Start switches the network on, chooses it and brings up the
 * facade; after that, simulated time moves only when a test steps it. Load and show failures are
 * scripted before Start, because the first requests go out during start-up. Calls then go in
 * through AdsController, and the results are read back as trace lines, log lines or frame numbers.
 * Comparing frame numbers proves that one thing happened in direct response to another, not merely
 * some time later.
 */
#include "ads/ironsource/is_controller.h"

#include <gtest/gtest.h>

#include "ads/controller/ads_controller.h"
#include "sdk/networks/ironsource_sdk.h"
#include "tests/ads/support/ad_network_world.h"

namespace {

using AC::NetworkTypes;
using sdk::SimFormat;

// The last four characters are repeated as a literal in the start-up test's masked line, so change
// both together.
const std::string kAppKey = "iron-app-key-77c1";

class IronSourceAdapter : public ::testing::Test {
 protected:
  // The argument changes just the banner choice; the other two formats stay with IS. Tests about
  // interstitials pass "ADMOB", which keeps this network's banner calls and events out of the
  // trace and log they compare.
  void Start(const char* bannerNetwork = "IS") {
    world.SwitchOn<AC::Is_Controller>(NetworkTypes::IS, AC::Network_Data(true, kAppKey, "", "", "", ""));
    world.Choose(bannerNetwork, "IS", "IS");
    world.StartFacade();
  }
  // GoogleTest builds a new fixture object for each test, so scripted outcomes, counts and log
  // lines belong to one test.
  ads_test::AdNetworkWorld world;
};

TEST_F(IronSourceAdapter, InitialisesWithTheAppKeyForItsFourAdUnitsThenAsksForTwoInterstitials) {
  Start("ADMOB");
  world.t.Step(1);
  const auto trace = world.TraceOf("IS");
  // The fatal form stops the test here; with a shorter trace, the index below could read past the
  // end.
  ASSERT_GE(trace.size(), 5u);
  // The key has 17 characters, so the trace must show 13 asterisks and then the last four. The
  // order of the four ad units is part of the compared text.
  EXPECT_EQ(trace[0], "IS call init " + std::string(kAppKey.size() - 4, '*') + "77c1" +
                          " REWARDED_VIDEO,INTERSTITIAL,OFFERWALL,BANNER");
  // The SDK must still receive the key unmasked; the masking applies to the trace.
  EXPECT_EQ(world.sim.InitKey("IS"), kAppKey);
  // LoadInterstitial and LoadReward both ask for an interstitial; no banner.
  EXPECT_EQ(world.TraceCount("IS call Load Interstitial DefaultInterstitial"), 2);
  EXPECT_EQ(world.sim.Trace().Count("IS", "loadBanner"), 0);
  // The full key must not turn up in the log either. Streaming the line names the one that leaked
  // it.
  for (const auto& line : world.t.Lines()) EXPECT_EQ(line.find(kAppKey), std::string::npos) << line;
}

TEST_F(IronSourceAdapter, ALoadedBannerIsShownWithoutACallFromTheGame) {
  Start();
  world.t.StepSeconds(2);
  EXPECT_EQ(world.TraceCount("IS call loadBanner BANNER TOP"), 1);
  EXPECT_TRUE(world.t.Logged("BannerAdLoaded event received"));
  // The test makes no show call, so this one must follow from the load event alone.
  EXPECT_EQ(world.TraceCount("IS call Show Banner DefaultBanner"), 1);
  const auto strip = world.sim.Banner();
  EXPECT_TRUE(strip.visible);
  EXPECT_EQ(strip.network, "IS");
  EXPECT_EQ(strip.position, sdk::BannerPosition::TopCenter);
}

TEST_F(IronSourceAdapter, ATappedBannerLogsItsClickScreenAndLeavingAndTheReturn) {
  Start();
  world.t.StepSeconds(2);
  // Drops the start-up and load lines, so the exact comparison below sees just what the tap
  // caused.
  world.t.ClearLog();
  world.sim.ClickAd();
  world.t.Step(3);
  // Comparing the whole vector checks order and count as well as text. The double space in the
  // third line is part of the adapter's text.
  EXPECT_EQ(world.t.Lines(), (std::vector<std::string>{"BannerAdClicked event received",
                                                       "BannerAdScreenPresented event received",
                                                       "BannerAdLeftApplication  event received",
                                                       "BannerAdScreenDismissed event received"}));
}

TEST_F(IronSourceAdapter, AFailedBannerLoadIsLoggedWithItsErrorAndNotRetried) {
  world.sim.ScriptLoads("IS", SimFormat::Banner, {false});
  Start();
  // Ten seconds leaves room for a retry to show up; the count of one below proves that none did.
  world.t.StepSeconds(10);
  EXPECT_TRUE(world.t.Logged("BannerAdLoadFailed event received with erro : desc: No fill code: 606"));
  EXPECT_EQ(world.sim.Trace().Count("IS", "loadBanner"), 1);
  EXPECT_FALSE(world.sim.Banner().visible);
}

TEST_F(IronSourceAdapter, AClosedRewardedVideoLeadsToAnInterstitialLoadRequest) {
  Start();
  world.t.StepSeconds(2);
  ASSERT_TRUE(world.t.Logged("RewardedVideoAvailabilityChanged event received True"));
  int rewards = 0;
  // The callback holds a reference to a local, so the steps that may trigger it have to run before
  // the test body returns.
  AC::AdsController::ShowReward([&] { ++rewards; });
  ASSERT_TRUE(world.sim.Overlay().visible);
  // Counted while the video is open, so the difference checked later comes from the close and not
  // from start-up.
  const int interstitialLoads = world.TraceCount("IS call Load Interstitial DefaultInterstitial");
  world.t.StepSeconds(5);
  EXPECT_TRUE(world.t.Logged("RewardedVideoAdOpened event received"));
  EXPECT_TRUE(world.t.Logged("RewardedVideoAdClosed event received"));
  EXPECT_EQ(rewards, 1);
  const auto closed = world.FramesOf("IS event Closed Rewarded DefaultRewardedVideo");
  ASSERT_EQ(closed.size(), 1u);
  const auto loads = world.FramesOf("IS call Load Interstitial DefaultInterstitial");
  EXPECT_EQ(static_cast<int>(loads.size()), interstitialLoads + 1);
  // Equal frame numbers show that the request is made while the close is handled, with no delay in
  // between.
  EXPECT_EQ(loads.back(), closed[0]);
}

struct AvailabilityCase {
  bool fills;
  const char* line;
};

// The fixture supplies Start and the world, the interface supplies GetParam. TestWithParam would
// not fit here, as it brings in a second Test base.
class IronSourceAvailability : public IronSourceAdapter, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(IronSourceAvailability, IsLoggedWithTrueOrFalse) {
  world.sim.ScriptLoads("IS", SimFormat::Rewarded, {GetParam().fills});
  Start();
  world.t.StepSeconds(2);
  // An exact count, so an availability line repeated within the two seconds fails too.
  EXPECT_EQ(world.t.Count(GetParam().line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, IronSourceAvailability,
    ::testing::Values(AvailabilityCase{true, "RewardedVideoAvailabilityChanged event received True"},
                      AvailabilityCase{false, "RewardedVideoAvailabilityChanged event received False"}));

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct ShowFailedCase {
  const char* name;
  SimFormat format;
  const char* line;  // the adapter's line with the SDK's error text
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failure would print the case as raw bytes.
void PrintTo(const ShowFailedCase& c, std::ostream* os) { *os << c.name; }

class IronSourceShowFailed : public IronSourceAdapter, public ::testing::WithParamInterface<ShowFailedCase> {};

TEST_P(IronSourceShowFailed, IsLoggedWithTheErrorAndNeitherRetriedNorRewarded) {
  // The conditional yields one of the two behaviour objects itself, not a copy, so setting the
  // flag changes what the simulator does.
  const ShowFailedCase& c = GetParam();
  (c.format == SimFormat::Interstitial ? world.sim.Behaviour("IS").interstitial : world.sim.Behaviour("IS").rewarded)
      .showFails = true;
  Start("ADMOB");
  world.t.StepSeconds(2);
  // Start-up has already made its own requests, so the check at the end compares with this number
  // instead of zero.
  const int interstitialLoads = world.TraceCount("IS call Load Interstitial DefaultInterstitial");
  int rewards = 0;
  if (c.format == SimFormat::Interstitial) {
    AC::AdsController::ShowInterstitial();
  } else {
    AC::AdsController::ShowReward([&] { ++rewards; });
  }
  world.t.StepSeconds(5);
  EXPECT_EQ(world.t.Count(c.line), 1) << ::testing::PrintToString(world.t.Lines());
  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(world.TraceCount("IS call Load Interstitial DefaultInterstitial"), interstitialLoads)
      << "a failed show asks for nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, IronSourceShowFailed,
    ::testing::Values(ShowFailedCase{"interstitial", SimFormat::Interstitial,
                                     "InterstitialAdShowFailed event received with erro : desc: Failed to display ad code: 520"},
                      ShowFailedCase{"rewarded_video", SimFormat::Rewarded,
                                     "RewardedVideoAdShowFailed event received with erro : desc: Failed to display ad code: 509"}),
    [](const ::testing::TestParamInfo<ShowFailedCase>& c) { return std::string(c.param.name); });

// The first call opens the video and the second merely replaces the stored callback. The reward
// then goes to whatever is stored when it arrives, giving 0 and 1.
TEST_F(IronSourceAdapter, OnlyTheLatestRewardCallbackIsCalled) {
  Start();
  world.t.StepSeconds(2);
  int first = 0, second = 0;
  AC::AdsController::ShowReward([&] { ++first; });
  ASSERT_TRUE(world.sim.Overlay().visible);
  AC::AdsController::ShowReward([&] { ++second; });  // none available while showing: only kept
  world.t.StepSeconds(5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(IronSourceAdapter, AFailedInterstitialLoadIsLoggedAndNotRetried) {
  // Two failures are scripted because start-up sends two requests; a single one could leave the
  // second request to fill.
  world.sim.ScriptLoads("IS", SimFormat::Interstitial, {false, false});
  Start("ADMOB");
  world.t.StepSeconds(10);
  // The second start-up request supersedes the first: one answer.
  EXPECT_EQ(world.t.Count("InterstitialAdLoadFailed event received with erro : desc: No fill code: 509"), 1);
  EXPECT_EQ(world.TraceCount("IS call Load Interstitial DefaultInterstitial"), 2);
  // With the log emptied, the last check proves that a show without a loaded advert is silent.
  world.t.ClearLog();
  AC::AdsController::ShowInterstitial();
  world.t.StepSeconds(2);
  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_TRUE(world.t.Lines().empty());
}

TEST_F(IronSourceAdapter, AShownInterstitialIsAskedForAgainWhenItCloses) {
  Start("ADMOB");
  world.t.StepSeconds(2);
  ASSERT_TRUE(world.t.Logged("InterstitialAdReady event received"));
  AC::AdsController::ShowInterstitial();
  world.t.StepSeconds(5);
  // The closing Ready line belongs to the reload, so the list covers a full cycle from opening to
  // the next advert being available.
  const auto expected = std::vector<std::string>{"InterstitialAdOpened event received",
                                                 "InterstitialAdShowSucceeded event received",
                                                 "InterstitialAdClosed event received",
                                                 "InterstitialAdReady event received"};
  EXPECT_EQ(world.LinesFrom("InterstitialAdOpened event received"), expected);
  const auto closed = world.FramesOf("IS event Closed Interstitial DefaultInterstitial");
  const auto loads = world.FramesOf("IS call Load Interstitial DefaultInterstitial");
  ASSERT_EQ(closed.size(), 1u);
  // Two requests at start-up plus one after the close make three, so index 2 is the reload.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[2], closed[0]);
}

TEST_F(IronSourceAdapter, PassesTheApplicationPauseStateToTheSdk) {
  Start();
  world.t.Step(1);
  world.t.run().SetApplicationPaused(true);
  // Read without stepping a frame, so the pause state has to be forwarded within the call itself.
  EXPECT_TRUE(sdk::IronSource::Agent().applicationPaused());
  world.t.run().SetApplicationPaused(false);
  EXPECT_FALSE(sdk::IronSource::Agent().applicationPaused());
  EXPECT_EQ(world.TraceCount("IS call onApplicationPause True"), 1);
  EXPECT_EQ(world.TraceCount("IS call onApplicationPause False"), 1);
}

TEST_F(IronSourceAdapter, DestroyingTheAdapterDestroysTheBanner) {
  Start();
  world.t.StepSeconds(2);
  // A visible strip is the precondition; otherwise the last check would pass without anything
  // having been removed.
  ASSERT_TRUE(world.sim.Banner().visible);
  engine::Destroy(AC::AdsController::AdapterObject(NetworkTypes::IS));
  // One frame passes before the checks, so the test does not require the clean-up to finish inside
  // Destroy.
  world.t.Step(1);
  EXPECT_EQ(world.TraceCount("IS call Destroy Banner DefaultBanner"), 1);
  EXPECT_FALSE(world.sim.Banner().visible);
}

}  // namespace
