/*
 * Drives the FAN adapter, mostly through the ads facade, inside a simulated world and checks what
 * comes out. Start switches the network on, picks the network for each format and starts the
 * facade; the tests then step time and send requests. Results are read from the game's log, from
 * the SDK trace and from the simulator's banner and overlay. The log can be cleared between phases
 * while the trace keeps counting from the start of the test, so trace counts are totals.
 */
#include "ads/audience_network/fan_controller.h"

#include <gtest/gtest.h>

#include "ads/audience_network/fan_bannner.h"
#include "ads/audience_network/fan_interstitial.h"
#include "ads/audience_network/fan_reward.h"
#include "ads/controller/ads_controller.h"
#include "tests/ads/support/ad_network_world.h"

namespace {

using AC::NetworkTypes;
using sdk::SimFormat;

const char* const kNotLoaded = "Ad not loaded. Click load to request an ad.";

class FanAdapter : public ::testing::Test {
 protected:
  // The configuration and the choice must be in place before the facade starts, because the
  // adapter is built from them. Passing another banner network leaves FAN switched on but without
  // its banner child.
  void Start(const char* bannerNetwork = "FAN") {
    world.SwitchOn<AC::Fan_Controller>(NetworkTypes::FAN,
                                       AC::Network_Data(true, "", "fan-bnr", "fan-inter", "fan-reward", "fan-native"));
    world.Choose(bannerNetwork, "FAN", "FAN");
    world.StartFacade();
  }
  // Needs Start first, as it dereferences the adapter object. Names come in child order, which the
  // tests compare exactly.
  std::vector<std::string> ChildNames() {
    std::vector<std::string> names;
    for (auto* child : AC::AdsController::AdapterObject(NetworkTypes::FAN)->transform()->children())
      names.push_back(child->gameObject()->name());
    return names;
  }
  ads_test::AdNetworkWorld world;
};

// No child is made for rewarded videos. The single Load belongs to the interstitial, since a
// banner is requested only by ShowBanner.
TEST_F(FanAdapter, BuildsOneChildObjectPerFormatAndLoadsOnlyTheInterstitial) {
  Start();
  world.t.Step(1);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Fan_BNR", "Fan_INTER"}));
  EXPECT_EQ(world.TraceCount("FAN call Register Interstitial fan-inter Fan_INTER"), 1);
  EXPECT_EQ(world.sim.Trace().Count("FAN", "Load"), 1);
  world.t.StepSeconds(1);
  EXPECT_EQ(world.LinesFrom("Interstitial ad loaded."),
            (std::vector<std::string>{"Interstitial ad loaded.", "Ad loaded and is valid. Click show to present!"}));
}

TEST_F(FanAdapter, ShowBannerWithoutABannerComponentDoesNothing) {
  Start("IS");
  world.t.Step(1);
  EXPECT_EQ(ChildNames(), std::vector<std::string>{"Fan_INTER"});
  // Banner requests are routed to FAN only now, after the adapter was built without a banner, so
  // they reach an adapter that has nothing to show.
  world.Choose("FAN", "FAN", "FAN");
  AC::AdsController::ShowBanner();
  AC::AdsController::DestroyBanner();
  world.t.StepSeconds(1);
  EXPECT_EQ(world.sim.Trace().Count("FAN", "Create"), 1) << "only the interstitial";
  for (const auto& line : world.t.Lines()) EXPECT_EQ(line.rfind("LoadBanner ID : ", 0), std::string::npos);
}

// The second ShowBanner comes before the first view could load, so only one view is ever loaded
// and placed.
TEST_F(FanAdapter, TwoBannerShowsDisposeTheFirstViewAndPlaceOnlyTheSecond) {
  Start();
  world.t.Step(1);
  AC::AdsController::ShowBanner();
  AC::AdsController::ShowBanner();
  EXPECT_EQ(world.t.Count("LoadBanner ID : fan-bnr"), 2);
  const auto banner = world.TraceOf("FAN");
  const auto firstDispose = std::find(banner.begin(), banner.end(), "FAN call Dispose Banner fan-bnr");
  ASSERT_NE(firstDispose, banner.end());
  EXPECT_EQ(std::count(banner.begin(), banner.end(), "FAN call Create Banner fan-bnr"), 2);
  // Two Creates in total and one after the first Dispose leave one before it, so the order is
  // Create, Dispose, Create.
  EXPECT_EQ(std::count(firstDispose, banner.end(), "FAN call Create Banner fan-bnr"), 1)
      << "the first view is disposed of before the second is made";
  world.t.StepSeconds(1);
  EXPECT_EQ(world.t.Count("Banner loadedvalid."), 1);
  EXPECT_EQ(world.TraceCount("FAN call ShowAt fan-bnr TOP"), 1);
  EXPECT_TRUE(world.sim.Banner().visible);
  EXPECT_EQ(world.sim.Banner().position, sdk::BannerPosition::TopCenter);

  world.t.Step(2);
  EXPECT_EQ(world.t.Count("Banner logged impression."), 1);
  world.sim.ClickAd();
  world.t.Step(2);
  EXPECT_EQ(world.t.Count("Banner clicked."), 1);

  AC::AdsController::DestroyBanner();
  // Checked without a step in between: the banner must be gone as soon as DestroyBanner returns.
  EXPECT_FALSE(world.sim.Banner().visible);
}

// No time passes for the load to answer, so the show finds nothing ready. It disposes of the
// pending object and creates another, which gives one Dispose and two Creates.
TEST_F(FanAdapter, ShowingBeforeTheInterstitialLoadedSaysSoAndStartsAFreshLoad) {
  Start();
  world.t.Step(1);
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.t.Logged(kNotLoaded));
  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_EQ(world.TraceCount("FAN call Dispose Interstitial fan-inter"), 1);
  EXPECT_EQ(world.TraceCount("FAN call Create Interstitial fan-inter"), 2);
  world.t.StepSeconds(1);
  // A late answer from the first object would make this 2.
  EXPECT_EQ(world.t.Count("Interstitial ad loaded."), 1) << "the disposed object stays silent";
}

TEST_F(FanAdapter, AClosedInterstitialIsReloadedByTheNextShowAndShownByTheOneAfter) {
  Start();
  world.t.StepSeconds(1);
  AC::AdsController::ShowInterstitial();
  ASSERT_TRUE(world.sim.Overlay().visible);
  // Long enough for the overlay to close by its own timer.
  world.t.StepSeconds(5);
  EXPECT_TRUE(world.t.Logged("Interstitial ad did close."));
  EXPECT_FALSE(world.t.Logged("Interstitial activity destroyed without being closed first."));
  EXPECT_EQ(world.TraceCount("FAN call Dispose Interstitial fan-inter"), 1);
  // Still the load made at the start, so after a close nothing is on its way until the next show
  // asks for it.
  EXPECT_EQ(world.sim.Trace().Count("FAN", "Load"), 1) << "no new request at the close";

  // Empties the log so that the next check can demand exactly one line. The trace is not cleared,
  // so the Dispose count below still includes the one from the close.
  world.t.ClearLog();
  AC::AdsController::ShowInterstitial();
  EXPECT_EQ(world.t.Lines(), std::vector<std::string>{kNotLoaded});
  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_EQ(world.TraceCount("FAN call Dispose Interstitial fan-inter"), 1) << "already disposed of at the close";
  world.t.StepSeconds(1);
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.sim.Overlay().visible);
  // The first and third requests; the middle one only started a load and never called Show on the
  // SDK.
  EXPECT_EQ(world.TraceCount("FAN call Show Interstitial fan-inter"), 2);
}

TEST_F(FanAdapter, AFailedInterstitialLoadsAgainAtOnceAtMostOnceAFrame) {
  // Scripted before Start, because starting the facade already makes the first request.
  world.sim.ScriptLoads("FAN", SimFormat::Interstitial, {false, false, true});
  Start();
  world.t.StepSeconds(3);
  EXPECT_EQ(world.t.Count("Interstitial ad failed to load with error: No fill"), 2);
  const auto failed = world.FramesOf("FAN event LoadFailed Interstitial fan-inter: No fill");
  const auto loads = world.FramesOf("FAN call Load Interstitial fan-inter");
  // Guards the indexing below. Two failures and a fill take three loads, and each retry falls in
  // the same frame as the failure that caused it.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[1], failed[0]);
  EXPECT_EQ(loads[2], failed[1]);
  EXPECT_EQ(world.t.Count("Interstitial ad loaded."), 1);
}

// The wait gives a rewarded video time to load if one had been requested. The callback must not
// run, and no format may reach Show.
TEST_F(FanAdapter, RewardedVideosAreNeverRequestedThroughTheFacade) {
  Start();
  world.t.StepSeconds(1);
  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  world.t.StepSeconds(5);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(world.sim.Trace().Count("FAN", "Show"), 0);
}

TEST_F(FanAdapter, DestroyingTheAdapterDisposesOfItsAdsAndEachFormatSaysSo) {
  Start();
  world.t.StepSeconds(1);
  AC::AdsController::ShowBanner();
  world.t.StepSeconds(1);
  ASSERT_TRUE(world.sim.Banner().visible);
  world.t.ClearLog();
  engine::Destroy(AC::AdsController::AdapterObject(NetworkTypes::FAN));
  world.t.Step(1);
  EXPECT_EQ(world.t.Count("AdViewTest was destroyed!"), 1);
  EXPECT_EQ(world.t.Count("InterstitialAdTest was destroyed!"), 1);
  // Counts over the whole test, so it also shows that neither ad was disposed of before the
  // adapter was destroyed.
  EXPECT_EQ(world.sim.Trace().Count("FAN", "Dispose"), 2) << "the banner view and the interstitial";
  EXPECT_FALSE(world.sim.Banner().visible);
}

// Uses the component without Start, facade or adapter, which is the only way these tests reach the
// rewarded video's callbacks. The first Show comes before any Load and must only log the message.
TEST_F(FanAdapter, TheRewardedVideoComponentLogsItsWholeRoundWhenUsedOnItsOwn) {
  auto* object = engine::GameObject::Create("Fan_REWARD");
  auto* reward = object->AddComponent<AC::Fan_Reward>();
  reward->Show();
  EXPECT_TRUE(world.t.Logged(kNotLoaded));
  reward->Load("fan-reward");
  world.t.StepSeconds(1);
  reward->Show();
  world.t.StepSeconds(5);
  // The exact order matters: the reward is validated before the close is reported.
  EXPECT_EQ(world.LinesFrom("RewardedVideo ad loaded."),
            (std::vector<std::string>{"RewardedVideo ad loaded.", "Ad loaded and is valid. Click show to present!",
                                      "RewardedVideo ad logged impression.", "Rewarded video ad validated by server",
                                      "Rewarded video ad did close."}));
  engine::Destroy(object);
  world.t.Step(1);
  EXPECT_TRUE(world.t.Logged("RewardedVideoAdTest was destroyed!"));
}

}  // namespace
