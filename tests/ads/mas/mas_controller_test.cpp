/*
 * Runs the MAS adapter against a simulated SDK, from the privacy dialog through initialisation to
 * loading, showing and closing adverts. Start enables the network and brings up the facade, and
 * the tests then step time and compare log lines, trace counts and what is on screen.
 * Initialisation is the gate: when it succeeds, the banner view is made and one interstitial is
 * loaded; when it fails, neither happens. Most calls go through AdsController, while one test
 * calls the adapter directly to get past the facade's choice of banner network.
 */
#include "ads/mas/mas_controller.h"

#include <gtest/gtest.h>

#include "ads/controller/ads_controller.h"
#include "sdk/networks/mas_sdk.h"
#include "tests/ads/support/ad_network_world.h"

namespace {

using AC::NetworkTypes;
using sdk::SimFormat;
using sdk::mas::Color;

class MasAdapter : public ::testing::Test {
 protected:
  // Passing another banner network leaves this one enabled and still chosen for the other two
  // formats, which separates "switched on" from "serves banners".
  void Start(const char* bannerNetwork = "MAS") {
    world.SwitchOn<AC::Mas_Controller>(NetworkTypes::MAS, AC::Network_Data(true, "", "", "", "", ""));
    world.Choose(bannerNetwork, "MAS", "MAS");
    world.StartFacade();
  }
  ads_test::AdNetworkWorld world;
};

TEST_F(MasAdapter, ShowsThePrivacyDialogInItsSixColoursBeforeInitialising) {
  Start();
  world.t.Step(1);
  const auto& config = sdk::mas::Yodo1U3dMas::AdBuildConfig();
  EXPECT_TRUE(config.privacyDialogEnabled);
  // Components are red, green, blue and alpha from 0 to 1, so opaque black is 0,0,0,1, the form in
  // which the trace prints it.
  const Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, green{0, 1, 0, 1};
  EXPECT_EQ(config.privacy.titleBackground, black);
  EXPECT_EQ(config.privacy.titleText, white);
  EXPECT_EQ(config.privacy.contentBackground, black);
  EXPECT_EQ(config.privacy.contentText, white);
  EXPECT_EQ(config.privacy.buttonBackground, green);
  EXPECT_EQ(config.privacy.buttonText, white);
  // The simulator records the order in which the colours were assigned, so reordering the
  // adapter's assignments fails here even if the values stay the same.
  EXPECT_EQ(config.privacy.setOrder,
            "titleBackgroundColor,titleTextColor,contentBackgroundColor,contentTextColor,buttonBackgroundColor,"
            "buttonTextColor");
  const auto trace = world.TraceOf("MAS");
  ASSERT_GE(trace.size(), 3u);
  // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
  // the line is left open. Together the three entries fix the order: settings, dialog,
  // initialisation.
  EXPECT_EQ(trace[0].rfind("MAS call SetAdBuildConfig privacyDialog=True ", 0), 0u);
  EXPECT_EQ(trace[1].rfind("MAS call ShowUserPrivacyDialog titleBackground=0,0,0,1 titleText=1,1,1,1 ", 0), 0u);
  EXPECT_EQ(trace[2], "MAS call Initialize");
}

TEST_F(MasAdapter, AFailedInitialisationLogsFalseAndNeverLoadsAnything) {
  // Must come before Start, which leads to the initialisation that this outcome is for.
  world.sim.ScriptInit("MAS", false);
  Start();
  world.t.StepSeconds(5);
  AC::AdsController::ShowBanner();
  AC::AdsController::ShowInterstitial();
  world.t.StepSeconds(5);
  // The list is exact, so it also shows that ShowBanner logs nothing here, while ShowInterstitial
  // adds the one closing False line.
  EXPECT_EQ(world.LinesFrom("MAS : INIT"),
            (std::vector<std::string>{"MAS : INIT",
                                      "[SDK stand-in] Yodo1 MAS SDK failed to initialise: Initialization failed",
                                      "MAS : False", "MAS INTER LOADED : False"}));
  EXPECT_EQ(world.sim.Trace().Count("MAS", "Create"), 0);
  EXPECT_EQ(world.sim.Trace().Count("MAS", "Load"), 0);
}

TEST_F(MasAdapter, ASuccessfulInitialisationMakesTheBannerViewAndLoadsOnlyAnInterstitial) {
  // Banners are given to IS on purpose, to show that the view is made regardless of that choice.
  Start("IS");
  world.t.StepSeconds(2);
  EXPECT_EQ(world.LinesFrom("MAS : INIT"),
            (std::vector<std::string>{"MAS : INIT", "[SDK stand-in] Yodo1 MAS SDK initialised", "MAS : True",
                                      "[Yodo1 Mas] OnInterstitialAdLoadedEvent event received"}));
  EXPECT_EQ(world.TraceCount("MAS call BannerPosition Top HorizontalCenter"), 1) << "whichever network has banners";
  EXPECT_EQ(world.TraceCount("MAS call Load Interstitial MasInterstitial"), 1);
  // One load in total and one interstitial load above leave no room for a load of another format.
  EXPECT_EQ(world.sim.Trace().Count("MAS", "Load"), 1) << "no rewarded video and no banner advert yet";
}

TEST_F(MasAdapter, ShowingBeforeTheFirstInterstitialLoadedLogsFalseAndShowsNothing) {
  Start();
  // After a single frame no interstitial has arrived yet, which is the state this first attempt
  // needs.
  world.t.Step(1);
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.t.Logged("MAS INTER LOADED : False"));
  EXPECT_FALSE(world.sim.Overlay().visible);
  // The refused attempt is not remembered: once the advert is there, it takes a new call to show
  // it.
  world.t.StepSeconds(2);
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.t.Logged("MAS INTER LOADED : True"));
  EXPECT_TRUE(world.sim.Overlay().visible);
  world.t.StepSeconds(5);
  EXPECT_TRUE(world.t.Logged("[Yodo1 Mas] OnInterstitialAdClosedEvent event received"));
  EXPECT_EQ(world.TraceCount("MAS call Load Interstitial MasInterstitial"), 2) << "reloaded after the close";
}

TEST_F(MasAdapter, AnInterstitialThatFailsToOpenIsLoggedWithItsErrorAndLoadedAgain) {
  // The load still succeeds; it is the opening that fails, so the reload cannot come from the
  // load-failure path.
  world.sim.Behaviour("MAS").interstitial.showFails = true;
  Start();
  world.t.StepSeconds(2);
  AC::AdsController::ShowInterstitial();
  world.t.Step(2);
  EXPECT_TRUE(world.t.Logged("[Yodo1 Mas] OnInterstitialAdOpenFailedEvent event received with error: "
                             "Yodo1U3dAdError{code=-700, message='Failed to display ad'}"));
  // One load at start-up and one after the failed opening make two, already within two frames.
  EXPECT_EQ(world.TraceCount("MAS call Load Interstitial MasInterstitial"), 2);
}

TEST_F(MasAdapter, TheBannerViewLoadsOnlyWhileMasServesBanners) {
  Start("IS");
  world.t.StepSeconds(1);
  // The facade would pass a banner call to IS at this point, so the adapter is called directly to
  // test its own check of the chosen network.
  auto* mas = world.AdapterOf<AC::Mas_Controller>(NetworkTypes::MAS);
  mas->ShowBanner();
  world.t.StepSeconds(1);
  // Total loads minus interstitial loads leaves banner and rewarded loads, which must be zero.
  EXPECT_EQ(world.sim.Trace().Count("MAS", "Load") - world.TraceCount("MAS call Load Interstitial MasInterstitial"), 0);
  EXPECT_FALSE(world.sim.Banner().visible);

  // The choice changes while running, without a restart. The view made at initialisation is
  // reused, so the load request goes out in the same call.
  world.Choose("MAS", "MAS", "MAS");
  AC::AdsController::ShowBanner();
  EXPECT_EQ(world.TraceCount("MAS call Load Banner MasBanner"), 1);
  world.t.StepSeconds(1);
  EXPECT_TRUE(world.sim.Banner().visible);
  EXPECT_EQ(world.sim.Banner().position, sdk::BannerPosition::TopCenter);

  // Hiding is checked without stepping a frame, so the strip must disappear within the call.
  AC::AdsController::DestroyBanner();
  EXPECT_FALSE(world.sim.Banner().visible);
  AC::AdsController::ShowBanner();  // the same, destroyed view: the SDK ignores it
  EXPECT_EQ(world.TraceCount("MAS call LoadAd Banner MasBanner (destroyed view)"), 1);
  EXPECT_EQ(world.sim.Trace().Count("MAS", "BannerPosition"), 1) << "no second view is ever made";
}

TEST_F(MasAdapter, NoRewardedVideoIsRequestedAtStartUpSoARewardRequestShowsNothing) {
  Start();
  world.t.StepSeconds(2);
  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  world.t.StepSeconds(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(world.sim.Trace().Count("MAS", "Show"), 0);
  // The adapter asks once whether a video is ready and, on False, gives up: it neither shows one
  // nor starts a load for next time.
  EXPECT_EQ(world.TraceCount("MAS call IsLoaded Rewarded MasRewarded False"), 1);
  EXPECT_EQ(world.TraceCount("MAS call Load Rewarded MasRewarded"), 0);
}

struct RewardCase {
  const char* name;
  // Decides three results together: whether the overlay is tapped, whether the callback runs, and
  // whether the Earned line is logged.
  bool watchedToTheEnd;  // otherwise closed early by a tap
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

// Joins the shared fixture with the parameter interface, so both endings run through the same test
// body.
class MasReward : public MasAdapter, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MasReward, AShownRewardedVideoRewardsOnlyWhenWatchedAndLoadsTheNextOneOnceClosed) {
  Start();
  world.t.StepSeconds(2);
  // The adapter never asks for the first rewarded video; the SDK loads it itself.
  sdk::mas::Yodo1U3dRewardAd::GetInstance().LoadAd();
  world.t.StepSeconds(1);
  ASSERT_TRUE(world.t.Logged("[Yodo1 Mas] OnRewardAdLoadedEvent event received"));
  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  ASSERT_TRUE(world.sim.Overlay().visible);
  // Five frames, not seconds: the video is open but far from its end, so a tap now counts as
  // closing early.
  world.t.Step(5);
  if (!GetParam().watchedToTheEnd) world.sim.TapOverlay();
  // Long enough for the untapped video to play out and close, so the checks below hold for both
  // endings.
  world.t.StepSeconds(10);

  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_EQ(rewards, GetParam().watchedToTheEnd ? 1 : 0);
  EXPECT_EQ(world.t.Logged("[Yodo1 Mas] OnRewardAdEarnedEvent event received"), GetParam().watchedToTheEnd);
  // Opened and Closed appear once whatever the ending; Earned is the line that tells the two
  // apart.
  EXPECT_EQ(world.t.Count("[Yodo1 Mas] OnRewardAdOpenedEvent event received"), 1);
  EXPECT_EQ(world.t.Count("[Yodo1 Mas] OnRewardAdClosedEvent event received"), 1);
  EXPECT_EQ(world.TraceCount("MAS call Load Rewarded MasRewarded"), 2) << "the SDK's own load, then the adapter's";
}

// The generator puts the case name into the test name, as in Endings/MasReward with the suffix
// closed_early, instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Endings, MasReward,
                         ::testing::Values(RewardCase{"watched_to_the_end", true}, RewardCase{"closed_early", false}),
                         [](const ::testing::TestParamInfo<RewardCase>& c) { return std::string(c.param.name); });

}  // namespace
