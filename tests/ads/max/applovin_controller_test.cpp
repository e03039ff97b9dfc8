/*
 * Runs the MAX adapter against a simulated SDK and checks start-up, retry timing, rewards and
 * banners. Start enables the network with its key and unit names and brings up the facade;
 * scripted load results are then used up in order, one per load request. Retry timing is not read
 * from the adapter but worked out by RetryDelays from the frames of failures and loads in the
 * trace. The delay doubles with each failure in a row and goes back to its start after a fill, so
 * the retry tests step long enough for the delays to add up.
 */
#include "ads/max/applovin_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "ads/controller/ads_controller.h"
#include "sdk/networks/max_sdk.h"
#include "tests/ads/support/ad_network_world.h"

namespace {

using AC::NetworkTypes;
using sdk::SimFormat;

// Must stay above the masked form, which is built from it when the program starts: 23 characters
// become 19 asterisks and the last four.
const std::string kSdkKey = "max-sdk-key-5eCr3t-9f2a";
// The key as the trace may show it: all but the last four characters hidden.
const std::string kMaskedKey = std::string(kSdkKey.size() - 4, '*') + "9f2a";

class MaxAdapter : public ::testing::Test {
 protected:
  // The unit names given here reappear in the trace texts the tests match, so renaming one means
  // changing those too.
  void Start(const char* bannerNetwork = "MAX") {
    world.SwitchOn<AC::Applovin_Controller>(NetworkTypes::MAX,
                                            AC::Network_Data(true, kSdkKey, "max-bnr", "max-inter", "max-reward", ""));
    world.Choose(bannerNetwork, "MAX", "MAX");
    world.StartFacade();
  }
  /// Seconds from each failed load of `format` ("Interstitial", "Rewarded") for
  /// `unit` to the load that followed it.
  std::vector<long> RetryDelays(const std::string& format, const std::string& unit) {
    // Each failure is paired with the first load in a strictly later frame, which relies on the
    // frames being in ascending order. With failures at 1 s and 4 s and loads at 0 s, 3 s and 8 s
    // the result is 2 and 4. A failure with no later load adds nothing, so the list can be shorter
    // than the number of failures.
    std::vector<long> delays;
    const auto failures = world.FramesOf("MAX event LoadFailed " + format + " " + unit + ": No fill");
    const auto loads = world.FramesOf("MAX call Load " + format + " " + unit);
    for (auto failed : failures)
      for (auto load : loads)
        if (load > failed) {
          delays.push_back(ads_test::AdNetworkWorld::SecondsBetween(failed, load));
          break;
        }
    return delays;
  }
  std::vector<long> InterstitialRetryDelays() { return RetryDelays("Interstitial", "max-inter"); }
  ads_test::AdNetworkWorld world;
};

TEST_F(MaxAdapter, StartsTheSdkWithItsKeyTestDevicesAndConsentAndLoadsOnlyOnceInitialised) {
  // A single frame is stepped first, to catch the state after the start-up calls but before
  // initialisation is reported.
  Start();
  world.t.Step(1);
  const auto trace = world.TraceOf("MAX");
  ASSERT_GE(trace.size(), 7u);
  EXPECT_EQ(trace[0], "MAX call SetSdkKey " + kMaskedKey);
  EXPECT_EQ(trace[1].rfind("MAX call SetTestDeviceAdvertisingIdentifiers ", 0), 0u);
  EXPECT_EQ(trace[2].rfind("MAX call SetTestDeviceAdvertisingIdentifiers ", 0), 0u);
  // Two separate calls with different lists are expected, so the adapter must not merge them or
  // send the same one twice.
  EXPECT_NE(trace[1], trace[2]);
  EXPECT_EQ(trace[3], "MAX call Initialize " + kMaskedKey);
  // The consent calls follow Initialize directly and do not wait for the SDK to report back.
  EXPECT_EQ(trace[4], "MAX call SetHasUserConsent True");
  EXPECT_EQ(trace[5], "MAX call SetIsAgeRestrictedUser False");
  EXPECT_EQ(trace[6], "MAX call SetDoNotSell False");
  EXPECT_EQ(world.sim.InitKey("MAX"), kSdkKey);
  EXPECT_EQ(sdk::MaxSdk::CurrentSettings().testDeviceCalls.size(), 2u);
  EXPECT_EQ(world.sim.Trace().Count("MAX", "Load"), 0) << "nothing loads before the SDK reports itself initialised";

  // By now initialisation has been reported, and each of the two full-screen formats has been
  // requested exactly once.
  world.t.StepSeconds(1);
  EXPECT_EQ(world.TraceCount("MAX call Load Interstitial max-inter"), 1);
  EXPECT_EQ(world.TraceCount("MAX call Load Rewarded max-reward"), 1);
  for (const auto& line : world.t.Lines()) EXPECT_EQ(line.find(kSdkKey), std::string::npos) << line;
}

TEST_F(MaxAdapter, AFailedInitialisationLoadsNothingAndShowsNothing) {
  world.sim.ScriptInit("MAX", false);
  Start();
  world.t.StepSeconds(5);
  // Both show calls come after the failure and must stop inside the adapter: neither a load nor a
  // show reaches the SDK.
  AC::AdsController::ShowInterstitial();
  AC::AdsController::ShowBanner();
  world.t.StepSeconds(1);
  EXPECT_EQ(world.sim.Trace().Count("MAX", "Load"), 0);
  EXPECT_EQ(world.sim.Trace().Count("MAX", "Show"), 0);
  EXPECT_FALSE(world.sim.Overlay().visible);
}

struct RetryCase {
  // Serves as part of the trace text and as the test name, so it has to match the simulator's
  // spelling exactly.
  const char* format;  // as the trace names it
  SimFormat simFormat;
  const char* unit;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.format; }

class MaxRetry : public MaxAdapter, public ::testing::WithParamInterface<RetryCase> {};

// Delays are powers of two capped at 64: the sixth failure gives 64, and the seventh would give
// 128 but stays at 64.
TEST_P(MaxRetry, SevenFailuresWaitTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds) {
  const RetryCase& c = GetParam();
  // The parentheses matter: they build seven false entries. The eighth load is unscripted and
  // fills, which ends the series.
  world.sim.ScriptLoads("MAX", c.simFormat, std::vector<bool>(7, false));
  Start();
  // The delays add up to 190 seconds, so 200 leaves ten for the loads themselves.
  world.t.StepSeconds(200);
  EXPECT_EQ(RetryDelays(c.format, c.unit), (std::vector<long>{2, 4, 8, 16, 32, 64, 64}));
  // The first load plus one retry for each of the seven failures makes eight.
  EXPECT_EQ(world.TraceCount(std::string("MAX call Load ") + c.format + " " + c.unit), 8);
}

INSTANTIATE_TEST_SUITE_P(Formats, MaxRetry,
                         ::testing::Values(RetryCase{"Interstitial", SimFormat::Interstitial, "max-inter"},
                                           RetryCase{"Rewarded", SimFormat::Rewarded, "max-reward"}),
                         [](const ::testing::TestParamInfo<RetryCase>& c) { return std::string(c.param.format); });

TEST_F(MaxAdapter, ASuccessfulLoadResetsTheRetryDelayButAClosedAdvertDoesNot) {
  // Three failures, a fill, then (after the shown advert closes) one more failure.
  world.sim.ScriptLoads("MAX", SimFormat::Interstitial, {false, false, false, true, false});
  Start();
  // The three waits take 2 + 4 + 8 = 14 seconds, so the fourth load has filled by now.
  world.t.StepSeconds(20);
  ASSERT_EQ(InterstitialRetryDelays(), (std::vector<long>{2, 4, 8}));
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.sim.Overlay().visible);
  world.t.StepSeconds(10);
  // The last wait is 2 and not 16, because the fill before it reset the count.
  EXPECT_EQ(InterstitialRetryDelays(), (std::vector<long>{2, 4, 8, 2}));
  // The reload after the close came at once, in the frame the advert was hidden.
  const auto hidden = world.FramesOf("MAX event Closed Interstitial max-inter");
  ASSERT_EQ(hidden.size(), 1u);
  // Index 4 is the fifth load: the first one, three retries, then the reload.
  EXPECT_EQ(world.FramesOf("MAX call Load Interstitial max-inter")[4], hidden[0]);
}

TEST_F(MaxAdapter, AFailedDisplayReloadsAtOnceWithoutTouchingTheRetryDelay) {
  // Load 1 fails and is retried after 2 s, load 2 fills, its display fails, load 3 goes out at
  // once and fails, and load 4 follows 2 s later.
  world.sim.ScriptLoads("MAX", SimFormat::Interstitial, {false, true, false});
  world.sim.Behaviour("MAX").interstitial.showFails = true;
  Start();
  world.t.StepSeconds(5);
  AC::AdsController::ShowInterstitial();
  world.t.StepSeconds(5);
  const auto failed = world.FramesOf("MAX event ShowFailed Interstitial max-inter: Failed to display ad");
  ASSERT_EQ(failed.size(), 1u);
  const auto loads = world.FramesOf("MAX call Load Interstitial max-inter");
  ASSERT_GE(loads.size(), 4u);
  // The same frame as the failed display, so this reload does not go through the retry delay.
  EXPECT_EQ(loads[2], failed[0]);
  // The fill in between reset the counter: the failure after the reload waits 2 s.
  EXPECT_EQ(InterstitialRetryDelays(), (std::vector<long>{2, 2}));
}

TEST_F(MaxAdapter, OnlyTheLatestRewardCallbackIsCalledOncePerReward) {
  Start();
  world.t.StepSeconds(2);
  int first = 0, second = 0;
  AC::AdsController::ShowReward([&] { ++first; });
  ASSERT_TRUE(world.sim.Overlay().visible);
  // The callback is replaced while the first video plays, and that video's reward goes to the new
  // one.
  AC::AdsController::ShowReward([&] { ++second; });  // while showing: only kept
  world.t.StepSeconds(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(world.TraceCount("MAX call Load Rewarded max-reward"), 2) << "the next one loads once hidden";
}

TEST_F(MaxAdapter, ARewardedVideoClosedEarlyCallsNobody) {
  Start();
  world.t.StepSeconds(2);
  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  // Ten frames are well short of the video's end, so the tap closes it before a reward is earned.
  world.t.Step(10);
  world.sim.TapOverlay();
  world.t.StepSeconds(5);
  EXPECT_EQ(rewards, 0);
  // The reload depends on the video being closed and not on a reward, so it happens here as well.
  EXPECT_EQ(world.TraceCount("MAX call Load Rewarded max-reward"), 2);
}

TEST_F(MaxAdapter, ARewardRequestWithoutAReadyVideoShowsNothingSilently) {
  world.sim.ScriptLoads("MAX", SimFormat::Rewarded, {false});
  Start();
  // One second is after the failed load but before its 2 s retry, so no video is ready when the
  // request comes.
  world.t.StepSeconds(1);
  world.t.ClearLog();
  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  // The retry falls within these five seconds, so the checks also prove that the earlier request
  // does not open a video that arrives late.
  world.t.StepSeconds(5);
  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(world.t.Lines().empty());
}

struct BannerCase {
  const char* bannerNetwork;
  // Whether the adapter should have made a banner by the time initialisation is over; the later
  // show and destroy checks follow from it.
  bool created;
};

class MaxBanner : public MaxAdapter, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(MaxBanner, IsCreatedAtTheTopCentreOnlyWhenMaxServesBannersAtInitialisation) {
  Start(GetParam().bannerNetwork);
  world.t.StepSeconds(2);
  EXPECT_EQ(world.t.Logged("MAX BNR : TopCenter"), GetParam().created);
  EXPECT_EQ(world.TraceCount("MAX call CreateBanner max-bnr TopCenter"), GetParam().created ? 1 : 0);

  // Whatever serves banners now, the adapter's own show goes to the SDK.
  world.AdapterOf<AC::Applovin_Controller>(NetworkTypes::MAX)->ShowBanner();
  // The show call above goes straight to the adapter. It cannot make a banner that was not created
  // at initialisation, so the strip stays hidden in the other cases.
  world.t.StepSeconds(1);
  const auto strip = world.sim.Banner();
  EXPECT_EQ(strip.visible, GetParam().created);
  if (GetParam().created) {
    EXPECT_EQ(strip.position, sdk::BannerPosition::TopCenter);
    world.AdapterOf<AC::Applovin_Controller>(NetworkTypes::MAX)->DestroyBanner();
    EXPECT_FALSE(world.sim.Banner().visible);
  } else {
    // Without a banner the call still reaches the SDK, which records it with this suffix.
    EXPECT_EQ(world.TraceCount("MAX call ShowBanner max-bnr (no banner)"), 1);
  }
}

// The lower-case "max" shows that the name is compared with regard to case: it does not count as
// MAX, so no banner is made.
INSTANTIATE_TEST_SUITE_P(BannerNetworks, MaxBanner,
                         ::testing::Values(BannerCase{"MAX", true}, BannerCase{"IS", false},
                                           BannerCase{"max", false}));

}  // namespace
