/*
 * Runs the ads facade against a simulated YANDEX network and checks what reaches the SDK, what
 * gets logged and what is on screen. A test scripts load outcomes if it needs to, calls Start,
 * steps the clock so that the simulated SDK can answer, and then uses the static AdsController
 * calls. Results are read from the log in world.t, from the call trace, and from the overlay and
 * banner state in world.sim. The scripted outcomes have to be in place before Start, because
 * start-up already requests adverts.
 */
#include "ads/yandex/yandex_controller.h"

#include <gtest/gtest.h>

#include "ads/controller/ads_controller.h"
#include "tests/ads/support/ad_network_world.h"

namespace {

using AC::NetworkTypes;
using sdk::SimFormat;

class YandexAdapter : public ::testing::Test {
 protected:
  // Only the banner choice varies. The default keeps Yandex out of banner duty, so interstitial
  // and reward tests see no banner traffic from it.
  void Start(const char* bannerNetwork = "ADMOB") {
    // The unit ids given here come back in the trace strings, such as "Load Interstitial
    // ya-inter", so changing one means changing the expectations too.
    world.SwitchOn<AC::Yandex_Controller>(NetworkTypes::YANDEX,
                                          AC::Network_Data(true, "", "ya-bnr", "ya-inter", "ya-reward", "ya-native"));
    world.Choose(bannerNetwork, "YANDEX", "YANDEX");
    world.StartFacade();
  }
  ads_test::AdNetworkWorld world;
};

TEST_F(YandexAdapter, ShowingBeforeTheSdkAnsweredSaysNotReadyAndRequestsAFreshInterstitial) {
  Start();
  // A single step is too short for the load to be answered; the assertion below guards that
  // precondition.
  world.t.Step(1);
  ASSERT_EQ(world.sim.Trace().Count("YANDEX", "Loaded"), 0);
  AC::AdsController::ShowInterstitial();
  // The "loaded" line is written when a request goes out, not when the SDK answers. That is why it
  // appears twice here, once from start-up and once for the replacement, with no load confirmed
  // yet.
  EXPECT_EQ(world.LinesFrom("Yandex Interstitial loaded"),
            (std::vector<std::string>{"Yandex Interstitial loaded", "Yandex Interstitial is not ready yet",
                                      "Yandex Interstitial loaded"}));
  EXPECT_EQ(world.TraceCount("YANDEX call Destroy Interstitial ya-inter"), 1);
  EXPECT_EQ(world.TraceCount("YANDEX call Create Interstitial ya-inter"), 2);
  EXPECT_EQ(world.TraceCount("YANDEX call Load Interstitial ya-inter"), 2);
  world.t.StepSeconds(2);
  // Only the fresh object answers; the destroyed one stays silent.
  EXPECT_EQ(world.t.Count("HandleInterstitialLoaded event received"), 1);
  EXPECT_FALSE(world.sim.Overlay().visible);
}

TEST_F(YandexAdapter, ALoadedInterstitialIsShownAndReplacedAtOnce) {
  Start();
  world.t.StepSeconds(2);
  // Drops the start-up lines, so the "loaded" line expected below can only come from the
  // replacement request.
  world.t.ClearLog();
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.sim.Overlay().visible);
  EXPECT_EQ(world.t.Lines(), std::vector<std::string>{"Yandex Interstitial loaded"});
  world.t.StepSeconds(5);
  // The shown advert's events died with its object, which was replaced at the show.
  EXPECT_FALSE(world.t.Logged("HandleInterstitialDismissed event received"));
  EXPECT_EQ(world.t.Count("HandleInterstitialLoaded event received"), 1);
}

TEST_F(YandexAdapter, ABannerIsRequestedByTheFirstShowAndShownByTheSecond) {
  Start("IS");  // not Yandex at start-up: no banner yet
  world.t.StepSeconds(1);
  EXPECT_EQ(world.sim.Trace().Count("YANDEX", "BannerPosition"), 0);
  // Changing the choice after start-up redirects the next ShowBanner without restarting the
  // facade.
  world.Choose("YANDEX", "YANDEX", "YANDEX");

  AC::AdsController::ShowBanner();
  EXPECT_EQ(world.TraceCount("YANDEX call BannerPosition ya-bnr TopCenter"), 1);
  EXPECT_EQ(world.TraceCount("YANDEX call Load Banner ya-bnr"), 1);
  world.t.StepSeconds(1);
  EXPECT_TRUE(world.t.Logged("HandleAdLoaded event received"));
  // A finished load does not put the banner on screen by itself; it waits for another ShowBanner.
  EXPECT_EQ(world.sim.Trace().Count("YANDEX", "Show"), 0);
  EXPECT_FALSE(world.sim.Banner().visible);

  AC::AdsController::ShowBanner();
  EXPECT_EQ(world.TraceCount("YANDEX call Show Banner ya-bnr"), 1);
  EXPECT_TRUE(world.sim.Banner().visible);
  EXPECT_EQ(world.sim.Banner().position, sdk::BannerPosition::TopCenter);
  world.t.Step(2);
  EXPECT_EQ(world.t.Count(
                R"(HandleImpression event received with data: {"network":"YANDEX","format":"Banner","adUnitId":"ya-bnr"})"),
            1);
}

TEST_F(YandexAdapter, ATappedBannerLogsLeavingAndReturning) {
  // With Yandex chosen at start-up the banner is requested there, so after a second the first
  // ShowBanner can already show it.
  Start("YANDEX");
  world.t.StepSeconds(1);
  AC::AdsController::ShowBanner();
  world.t.Step(2);
  // Clears the load and show lines, leaving the exact list below to the tap alone.
  world.t.ClearLog();
  world.sim.ClickAd();
  world.t.Step(3);
  EXPECT_EQ(world.t.Lines(), (std::vector<std::string>{"HandleAdLeftApplication event received",
                                                       "HandleReturnedToApplication event received"}));
}

TEST_F(YandexAdapter, ShowingAfterDestroyRequestsANewBannerInsteadOfShowing) {
  Start("YANDEX");
  world.t.StepSeconds(1);
  AC::AdsController::ShowBanner();
  ASSERT_TRUE(world.sim.Banner().visible);

  AC::AdsController::DestroyBanner();
  EXPECT_FALSE(world.sim.Banner().visible);
  AC::AdsController::ShowBanner();
  EXPECT_EQ(world.TraceCount("YANDEX call Create Banner ya-bnr"), 2);
  // Still the one show from before the destroy: the second ShowBanner only created a new object.
  EXPECT_EQ(world.TraceCount("YANDEX call Show Banner ya-bnr"), 1);
  world.t.StepSeconds(1);
  EXPECT_FALSE(world.sim.Banner().visible);
}

struct RewardCase {
  // Becomes the last part of the test's name.
  const char* name;
  bool fills;
};

class YandexReward : public YandexAdapter, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(YandexReward, IsRequestedOnceForTheWholeRun) {
  // One scripted outcome is enough, as one rewarded load is made in the whole run.
  world.sim.ScriptLoads("YANDEX", SimFormat::Rewarded, {GetParam().fills});
  Start();
  world.t.StepSeconds(2);
  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  world.t.StepSeconds(5);
  EXPECT_EQ(rewards, GetParam().fills ? 1 : 0);
  EXPECT_EQ(world.t.Logged("HandleRewardedAdDismissed event received"), GetParam().fills);
  EXPECT_EQ(world.t.Logged("HandleRewardedAdFailedToLoad event received with message: No fill"), !GetParam().fills);

  world.t.ClearLog();
  // Neither outcome leads to another request: the advert was either used up or failed to load, so
  // a later show only logs that nothing is ready.
  AC::AdsController::ShowReward([&] { ++rewards; });
  world.t.StepSeconds(5);
  EXPECT_EQ(world.t.Lines(), std::vector<std::string>{"Rewarded Ad is not ready yet"});
  EXPECT_EQ(world.TraceCount("YANDEX call Create Rewarded ya-reward"), 1);
  EXPECT_EQ(world.TraceCount("YANDEX call Load Rewarded ya-reward"), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, YandexReward,
                         ::testing::Values(RewardCase{"shown", true}, RewardCase{"failed", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(YandexAdapter, OnlyTheLatestRewardCallbackIsCalled) {
  Start();
  world.t.StepSeconds(2);
  int first = 0, second = 0;
  AC::AdsController::ShowReward([&] { ++first; });
  ASSERT_TRUE(world.sim.Overlay().visible);
  // The overlay of the first show is still up, so this call finds nothing ready. Its callback
  // replaces the first one all the same, and the reward earned from the running advert goes to it.
  AC::AdsController::ShowReward([&] { ++second; });
  EXPECT_TRUE(world.t.Logged("Rewarded Ad is not ready yet"));
  world.t.StepSeconds(5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(YandexAdapter, AFailedInterstitialIsLoggedAndNotRetried) {
  world.sim.ScriptLoads("YANDEX", SimFormat::Interstitial, {false});
  Start();
  // Ten seconds leave ample room for a retry, so a load count of one shows that none is made.
  world.t.StepSeconds(10);
  EXPECT_TRUE(world.t.Logged("Yandex HandleInterstitialFailedToLoad event received with message: No fill"));
  EXPECT_EQ(world.TraceCount("YANDEX call Load Interstitial ya-inter"), 1);
}

}  // namespace
