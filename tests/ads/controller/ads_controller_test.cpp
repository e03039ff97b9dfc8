// The ads facade: which adapter each request reaches, and when none does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "ads/remote_config/remote_controller.h"
#include "tests/support/test_run.h"

namespace {

using AC::AdsController;
using AC::NetworkTypes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Stands in for a network adapter: records what reached it, in order.
class FakeAdapter : public AC::AdNetworkAdapter {
 public:
  // One list serves the adapters of every network, so calls to different networks keep their order
  // relative to each other. It outlives a test, which is why SetUp clears it before anything is
  // recorded.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  void ShowBanner() override { Record("ShowBanner"); }
  void DestroyBanner() override { Record("DestroyBanner"); }
  void ShowInterstitial() override { Record("ShowInterstitial"); }
  // Runs the callback inside the request itself, so RequestAll can read its counter as soon as
  // ShowReward returns. A request without a callback is still recorded.
  void ShowReward(AC::RewardCallBack cb) override {
    Record("ShowReward");
    if (cb) cb();
  }

 private:
  // The facade names an adapter's object after its network, so a banner shown through MAX is
  // recorded as "MAX.ShowBanner".
  void Record(const std::string& what) { Calls().push_back(gameObject()->name() + "." + what); }
};

class Facade : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeAdapter::Calls().clear();
    // Registers an adapter even for ADMOB and KELDA, so when no object appears for them the
    // facade's own rule is the cause, not a gap in the registry.
    for (NetworkTypes n : AC::kAllNetworks) AC::RegisterAdapter<FakeAdapter>(t.run(), n);
    t.run().RegisterScene(1, "Game", [this] {
      root = engine::GameObject::Create("AdsController");
      facade = root->AddComponent<AdsController>();
      // The facade makes its adapters when it is enabled. It stays off while the scene is built,
      // so a test can fill in the records first and then call StartFacade.
      facade->setEnabled(false);
    });
    t.run().LoadSceneNow(1);
  }

  // Every network on, and the given choice.
  void Configure(bool on, std::string_view banner, std::string_view inter, std::string_view reward) {
    auto& state = AC::AdsConfigState::Current();
    for (NetworkTypes n : AC::kAllNetworks) state.Record(n) = AC::Network_Data(on, "key", "b", "i", "r", "n");
    AC::Remote_Controller::SetAdNetworkType(banner, inter, reward);
    // SetAdNetworkType writes three log lines. They are dropped here so that a test can expect an
    // empty log from the facade alone.
    t.ClearLog();
  }

  void StartFacade() {
    facade->setEnabled(true);
    t.Step();
  }

  // The four requests, with a reward callback that counts.
  int RequestAll() {
    int rewards = 0;
    AdsController::ShowBanner();
    AdsController::DestroyBanner();
    AdsController::ShowInterstitial();
    AdsController::ShowReward([&rewards] { ++rewards; });
    return rewards;
  }

  keyhouse_test::TestRun t;
  engine::GameObject* root = nullptr;
  AdsController* facade = nullptr;
};

// All networks are switched on once and their adapters made once. After that only the choice of
// network changes from row to row, which shows that requests follow the current choice without the
// facade being enabled again.
TEST_F(Facade, EachNetworkServesTheRequestsOfItsRowInTheTable) {
  Configure(true, "ADMOB", "ADMOB", "ADMOB");
  StartFacade();
  struct Row {
    const char* network;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {"FAN", {"FAN.ShowBanner", "FAN.DestroyBanner", "FAN.ShowInterstitial"}},
      {"IS", {"IS.ShowBanner", "IS.DestroyBanner", "IS.ShowInterstitial", "IS.ShowReward"}},
      {"YANDEX", {"YANDEX.ShowBanner", "YANDEX.DestroyBanner", "YANDEX.ShowInterstitial", "YANDEX.ShowReward"}},
      {"MAX", {"MAX.ShowBanner", "MAX.DestroyBanner", "MAX.ShowInterstitial", "MAX.ShowReward"}},
      {"MAS", {"MAS.ShowBanner", "MAS.DestroyBanner", "MAS.ShowInterstitial", "MAS.ShowReward"}},
      {"ADMOB", {}},
      {"APPODEAL", {}},
      {"KELDA", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.network);
    FakeAdapter::Calls().clear();
    AC::Remote_Controller::SetAdNetworkType(row.network, row.network, row.network);
    const int rewards = RequestAll();
    EXPECT_THAT(FakeAdapter::Calls(), ElementsAreArray(row.calls));
    // Four recorded calls mean that the reward request arrived too: IS has 4 and expects one
    // reward, FAN has 3 and expects none.
    EXPECT_EQ(rewards, row.calls.size() == 4 ? 1 : 0) << "the caller's callback reaches the adapter";
  }
}

TEST_F(Facade, InitilizeMakesAdaptersOnlyForSwitchedOnNetworksThatHaveOne) {
  Configure(true, "MAX", "IS", "YANDEX");
  auto& state = AC::AdsConfigState::Current();
  // Must come after Configure, which switches every network on, and before StartFacade, which
  // reads the flags to decide which adapters to make.
  state.IS->IsOn = false;
  StartFacade();
  std::vector<std::string> children;
  for (auto* child : root->transform()->children()) children.push_back(child->gameObject()->name());
  // ElementsAre also checks the order in which the children were made, so a change in the order of
  // creation fails here.
  EXPECT_THAT(children, ElementsAre("FAN", "MAX", "APPODEAL", "YANDEX", "MAS"));
  EXPECT_EQ(AdsController::AdapterObject(NetworkTypes::ADMOB), nullptr) << "never made, whatever its flag";
  EXPECT_EQ(AdsController::AdapterObject(NetworkTypes::KELDA), nullptr);
  EXPECT_EQ(AdsController::AdapterObject(NetworkTypes::IS), nullptr);

  // The interstitial network is off: nothing happens, the others still serve.
  const int rewards = RequestAll();
  EXPECT_THAT(FakeAdapter::Calls(), ElementsAre("MAX.ShowBanner", "MAX.DestroyBanner", "YANDEX.ShowReward"));
  EXPECT_EQ(rewards, 1);

  // Enabling again after a disable does not make a second set.
  facade->setEnabled(false);
  facade->setEnabled(true);
  EXPECT_EQ(root->transform()->childCount(), 5);
}

TEST_F(Facade, ANetworkWithoutARegisteredAdapterGetsNoObject) {
  // Replaces the registration from SetUp with none. MAX stays switched on and chosen, so the
  // missing adapter is the one reason for the result.
  AC::RegisterAdapter(t.run(), NetworkTypes::MAX, nullptr);
  Configure(true, "MAX", "MAX", "MAX");
  StartFacade();
  EXPECT_EQ(AdsController::AdapterObject(NetworkTypes::MAX), nullptr);
  EXPECT_EQ(RequestAll(), 0);
  EXPECT_THAT(FakeAdapter::Calls(), IsEmpty());
}

TEST_F(Facade, RequestsDoNothingInTheEditorOrWithoutAConfiguration) {
  Configure(true, "MAX", "MAX", "MAX");
  StartFacade();
  AdsController::isEditor() = true;
  EXPECT_EQ(RequestAll(), 0);
  // Back to false before the configuration is removed, so that the second round of requests is
  // stopped by the missing ADTYPE and not by the editor flag.
  AdsController::isEditor() = false;
  AC::AdsConfigState::Current().ADTYPE.reset();
  EXPECT_EQ(RequestAll(), 0);
  EXPECT_THAT(FakeAdapter::Calls(), IsEmpty());
  EXPECT_THAT(t.Lines(), IsEmpty()) << "the facade reports nothing";
}

TEST_F(Facade, AdaptersOutliveASceneReloadAndStillTakeRequests) {
  Configure(true, "MAX", "MAX", "MAX");
  StartFacade();
  auto* max = AdsController::AdapterObject(NetworkTypes::MAX);
  ASSERT_NE(max, nullptr);
  // The reload runs the scene's builder again, which points root and facade at new objects. The
  // adapter in max was made by the earlier facade, and the same pointer must come back.
  t.run().RequestSceneLoad(1);
  t.Step(2);
  EXPECT_EQ(AdsController::AdapterObject(NetworkTypes::MAX), max);
  AdsController::ShowInterstitial();
  EXPECT_THAT(FakeAdapter::Calls(), ElementsAre("MAX.ShowInterstitial"));
  EXPECT_FALSE(facade->gameObject()->IsDestroying());
}

TEST_F(Facade, ClassWideFlagsStartAsAFreshApplicationRunHasThem) {
  EXPECT_EQ(AdsController::bannerPos(), AC::BannerPos::Top);
  EXPECT_FALSE(AdsController::isEditor());
  EXPECT_TRUE(AdsController::isFirtRun());
  EXPECT_FALSE(AC::Remote_Controller::ADTYPE().has_value());
}

TEST(AdNetworkType, EachNamePicksItsFormatOnlyWhenSpeltExactly) {
  // The name "max" differs from "MAX" in case alone and still becomes ADMOB, the fallback for a
  // name that matches no network.
  keyhouse_test::TestRun t;
  AC::AdNetworkType type("MAX", "max", "IS");
  EXPECT_EQ(type.BannerType, NetworkTypes::MAX);
  EXPECT_EQ(type.InterstitialType, NetworkTypes::ADMOB);
  EXPECT_EQ(type.RewardType, NetworkTypes::IS);

  type.SetAdType(AC::AdFormat::REWARD, "");
  // FAN, given for format value 3, turns up nowhere in the result. KELDA replaces the ADMOB that
  // "max" had become.
  type.SetAdType(static_cast<AC::AdFormat>(3), "FAN");
  type.SetAdType(AC::AdFormat::INTER, "KELDA");
  EXPECT_EQ(type, AC::AdNetworkType("MAX", "KELDA", "IS"));

  // ToString returns just the type name; the three choices go to the log. Nothing earlier in this
  // test may log, because the lines are compared as a whole.
  EXPECT_EQ(type.ToString(), "AC.AdNetworkType");
  EXPECT_THAT(t.Lines(), ElementsAre("BannerType : MAX", "InterstitialType : KELDA", "RewardType : IS"));
}

}  // namespace
