// The facade reaching the adapters as the game registers them.

#include <gtest/gtest.h>

#include "ads/audience_network/fan_controller.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "ads/ironsource/is_controller.h"
#include "ads/mas/mas_controller.h"
#include "ads/max/applovin_controller.h"
#include "ads/push/appodeal_controller.h"
#include "ads/yandex/yandex_controller.h"
#include "scenes/ads_setup.h"
#include "tests/ads/support/ad_network_world.h"

namespace {

using AC::NetworkTypes;

// Runs the facade with the real adapters on the simulated SDKs, so the tests judge by trace
// entries and by what is on screen.
class AdNetworkDispatch : public ::testing::Test {
 protected:
  // Members are built before the constructor body, so world is ready here. Registration has to
  // come before StartFacade, which creates the adapters.
  AdNetworkDispatch() { scenes::RegisterAdNetworks(world.t.run()); }
  // Only the key differs between networks, as in key-MAX. All of them share the same unit names,
  // so a trace line is told apart by its network.
  void SwitchOnEveryNetwork() {
    auto& config = AC::AdsConfigState::Current();
    for (NetworkTypes network : AC::kAllNetworks)
      config.Record(network) = AC::Network_Data(true, "key-" + std::string(AC::NetworkName(network)), "bnr", "inter",
                                                "reward", "native");
  }
  std::vector<std::string> AdapterNames() {
    std::vector<std::string> names;
    for (auto* child : world.facadeObject->transform()->children()) names.push_back(child->gameObject()->name());
    return names;
  }
  ads_test::AdNetworkWorld world;
};

TEST_F(AdNetworkDispatch, CreatesTheSwitchedOnAdaptersInTheirOrderAndNeverAdmobOrKelda) {
  SwitchOnEveryNetwork();
  world.Choose("MAX", "MAX", "MAX");
  world.StartFacade();
  EXPECT_EQ(AdapterNames(), (std::vector<std::string>{"FAN", "IS", "MAX", "APPODEAL", "YANDEX", "MAS"}));
  // The names alone would not show which class sits on each object, so these check that it carries
  // the network's own controller.
  EXPECT_NE(world.AdapterOf<AC::Fan_Controller>(NetworkTypes::FAN), nullptr);
  EXPECT_NE(world.AdapterOf<AC::Is_Controller>(NetworkTypes::IS), nullptr);
  EXPECT_NE(world.AdapterOf<AC::Applovin_Controller>(NetworkTypes::MAX), nullptr);
  EXPECT_NE(world.AdapterOf<AC::Appodeal_Controller>(NetworkTypes::APPODEAL), nullptr);
  EXPECT_NE(world.AdapterOf<AC::Yandex_Controller>(NetworkTypes::YANDEX), nullptr);
  EXPECT_NE(world.AdapterOf<AC::Mas_Controller>(NetworkTypes::MAS), nullptr);
  EXPECT_EQ(AC::AdsController::AdapterObject(NetworkTypes::ADMOB), nullptr);
  EXPECT_EQ(AC::AdsController::AdapterObject(NetworkTypes::KELDA), nullptr);
}

// IS is switched off before the facade starts yet is still the chosen network, so requests aimed
// at it must end quietly and not move to another one.
TEST_F(AdNetworkDispatch, ANetworkSwitchedOffGetsNoAdapterAndItsRequestsDoNothing) {
  SwitchOnEveryNetwork();
  AC::AdsConfigState::Current().IS->IsOn = false;
  world.Choose("IS", "IS", "IS");
  world.StartFacade();
  world.t.StepSeconds(2);
  EXPECT_EQ(AC::AdsController::AdapterObject(NetworkTypes::IS), nullptr);
  AC::AdsController::ShowInterstitial();
  AC::AdsController::ShowBanner();
  world.t.StepSeconds(1);
  EXPECT_EQ(world.sim.Trace().Count("IS", "init"), 0);
  EXPECT_FALSE(world.sim.Overlay().visible);
  EXPECT_FALSE(world.sim.Banner().visible);
}

TEST_F(AdNetworkDispatch, TheAdaptersAndTheirChildObjectsOutliveASceneLoad) {
  world.t.run().RegisterScene(1, "Next", [] {});
  SwitchOnEveryNetwork();
  world.Choose("FAN", "FAN", "FAN");
  world.StartFacade();
  world.t.StepSeconds(2);
  world.t.run().LoadSceneNow("Next");
  world.t.Step(1);
  ASSERT_NE(world.AdapterOf<AC::Fan_Controller>(NetworkTypes::FAN), nullptr);
  // The interstitial was loaded before the scene changed. Showing it now proves that the child
  // object holding it survived, not just the adapter.
  AC::AdsController::ShowInterstitial();
  EXPECT_TRUE(world.sim.Overlay().visible);
  EXPECT_EQ(world.TraceCount("FAN call Show Interstitial inter"), 1);
}

struct RouteCase {
  const char* network;
  const char* interstitialShown;  ///< trace line of the show, or "" when the network serves none
  // Whether a reward request made after the interstitial has closed runs its callback once.
  bool rewardShown;
};

// Takes the setup from the fixture and the values from RouteCase, so each case gets a world and a
// registration of its own.
class AdNetworkRoute : public AdNetworkDispatch, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AdNetworkRoute, SendsInterstitialAndRewardRequestsToTheChosenNetworkOnly) {
  SwitchOnEveryNetwork();
  world.Choose(GetParam().network, GetParam().network, GetParam().network);
  world.StartFacade();
  // Gives the SDKs time to initialise and the first adverts time to load.
  world.t.StepSeconds(2);
  // Marks the end of the trace so far, so that only entries added by the request are looked at.
  const int before = static_cast<int>(world.sim.Trace().Entries().size());
  AC::AdsController::ShowInterstitial();
  const auto& entries = world.sim.Trace().Entries();
  std::vector<std::string> shows;
  // Collects shows from every network, so a request that also reached a second one would add a
  // line and fail the comparison. No step is needed, since a Show call is traced as it is made.
  for (std::size_t i = static_cast<std::size_t>(before); i < entries.size(); ++i)
    if (entries[i].name == "Show") shows.push_back(entries[i].Text());
  // Tests the first character: an empty string means that the network serves no interstitial.
  if (*GetParam().interstitialShown) {
    EXPECT_EQ(shows, std::vector<std::string>{GetParam().interstitialShown});
  } else {
    EXPECT_TRUE(shows.empty());
  }
  world.t.StepSeconds(5);  // let the advert close

  int rewards = 0;
  AC::AdsController::ShowReward([&] { ++rewards; });
  // Covers the whole video, because the callback is not expected until it has been watched to its
  // end.
  world.t.StepSeconds(5);
  EXPECT_EQ(rewards, GetParam().rewardShown ? 1 : 0);
}

// IS and MAS show units with fixed names instead of the configured inter. The last argument names
// each case after its network, which must therefore be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdNetworkRoute,
    ::testing::Values(RouteCase{"MAX", "MAX call Show Interstitial inter", true},
                      RouteCase{"IS", "IS call Show Interstitial DefaultInterstitial", true},
                      RouteCase{"FAN", "FAN call Show Interstitial inter", false},
                      // Yandex replaces the shown interstitial at once, so its reward is the one left.
                      RouteCase{"YANDEX", "YANDEX call Show Interstitial inter", true},
                      // MAS loads a rewarded video only after one has closed.
                      RouteCase{"MAS", "MAS call Show Interstitial MasInterstitial", false},
                      RouteCase{"APPODEAL", "", false}, RouteCase{"ADMOB", "", false}),
    [](const auto& param) { return std::string(param.param.network); });

}  // namespace
