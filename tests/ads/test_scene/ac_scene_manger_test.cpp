// The ads test scene's controls: the dropdowns rebuild the format-to-network
// choice, the buttons reach the chosen networks, and a reload keeps the choice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "ads/remote_config/remote_controller.h"
#include "ads/test_scene/ac_scene_manger.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_run.h"

namespace {

using AC::NetworkTypes;

// Every request an adapter receives, in order, across all networks of the run.
struct Requests {
  std::vector<std::string> lines;
};

// Answers the facade by writing the call down, so a test can tell which network a request reached;
// a request stopped on the way leaves no line.
class RecordingAdapter : public AC::AdNetworkAdapter {
 public:
  void ShowBanner() override { Note("banner"); }
  void DestroyBanner() override { Note("destroy banner"); }
  void ShowInterstitial() override { Note("interstitial"); }
  // The line is noted before the callback, and the callback runs inside this call, so a test can
  // look for both straight after the press without stepping a frame.
  void ShowReward(AC::RewardCallBack reward) override {
    Note("reward");
    if (reward) reward();  // as if the network rewarded at once
  }

 private:
  // The network's name comes from the object the adapter sits on, so one class serves four
  // networks: ShowInterstitial on the object named MAX adds "MAX interstitial".
  void Note(const std::string& what) {
    engine::Run::Current().State<Requests>().lines.push_back(gameObject()->name() + " " + what);
  }
};

// Starts a test with banners on ADMOB, interstitials on IS and rewards on YANDEX. Recording
// adapters exist for FAN, IS, YANDEX and MAX, so a test that wants to see a banner request must
// first move banners off ADMOB.
class AdsTestScene : public ::testing::Test {
 protected:
  AdsTestScene() {
    // Adapter types and records go in before the facade component is added, because the facade
    // creates its adapters from them at that point.
    for (NetworkTypes network : {NetworkTypes::FAN, NetworkTypes::IS, NetworkTypes::YANDEX, NetworkTypes::MAX}) {
      AC::RegisterAdapter<RecordingAdapter>(t.run(), network);
      AC::AdsConfigState::Current().Record(network) = AC::Network_Data(true, "key", "bnr", "inter", "reward", "");
    }
    AC::AdsConfigState::Current().ADTYPE = AC::AdNetworkType("ADMOB", "IS", "YANDEX");
    AC::AdsController::isFirtRun() = false;
    engine::GameObject::Create("Ads")->AddComponent<AC::AdsController>();
    // The builder runs again at each load and reads `rows` then, so a reload makes new dropdowns
    // and a changed `rows` takes effect. It captures the fixture, which outlives the run because
    // `t` is its member.
    t.run().RegisterScene(2, AC::AC_SceneManger::kSceneName, [this] { Build(); });
    t.run().LoadSceneNow(AC::AC_SceneManger::kSceneName);
    t.Step();
  }

  // Rows under the chooser, each with a label and a dropdown one level below;
  // `rows` beyond three make rows that stand for no format.
  void Build() {
    auto* canvas = engine::CreateCanvas("Canvas");
    engine::CreateEventSystem();
    auto* chooser = engine::CreateImage(canvas->transform(), "Chooser", {0.5f, 0.5f}, {0, 0}, {600, 600});
    for (int i = 0; i < rows; ++i) {
      auto* row = engine::CreateImage(chooser->transform(), "Row" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {600, 90});
      engine::CreateText(row->transform(), "Label", "format", {0, 0.5f}, {0, 0}, {200, 80});
      // The placeholder option must be gone once the scene has filled the list; the first test
      // compares whole lists, so appending to it would fail there.
      engine::CreateDropdown(row->transform(), "Dropdown", {"stale"}, {1, 0.5f}, {0, 0}, {300, 80});
    }
    // Declared before the manager is added and alive to the end of Build, so the chooser and the
    // four buttons are assigned within its lifetime.
    engine::Construction batch;
    auto* manager = engine::GameObject::Create("AC_SceneManger")->AddComponent<AC::AC_SceneManger>();
    manager->networkChooserTransform = chooser->transform();
    manager->nextSceneButton = Button(canvas, "Next");
    manager->showBannerButton = Button(canvas, "Banner");
    manager->showInterButton = Button(canvas, "Inter");
    manager->showRewardButton = Button(canvas, "Reward");
  }
  static engine::Button* Button(engine::Canvas* canvas, const std::string& name) {
    return engine::CreateButton(canvas->transform(), name, name, {0.5f, 0.5f}, {0, 0}, {100, 50});
  }

  // The row's position under the chooser picks the format: 0 banner, 1 interstitial, 2 reward. The
  // manager is looked up at each call, so the dropdown returned belongs to the scene loaded now;
  // don't keep the pointer across a reload.
  engine::Dropdown* DropdownOfRow(int row) {
    auto* chooser = engine::FindObjectOfType<AC::AC_SceneManger>()->networkChooserTransform.Get();
    return chooser->GetChild(row)->gameObject()->GetComponentInChildren<engine::Dropdown>();
  }
  // Presses the buttons with this name, and does nothing when there is none, so a misspelt name
  // shows up just as a missing request.
  static void Press(const std::string& name) {
    for (auto* button : engine::FindObjectsOfType<engine::Button>())
      if (button->gameObject()->name() == name) button->Press();
  }
  // Gives -1 when the option is absent. The tests hand the result straight to setValue, so they
  // must name a listed network; MAX, for one, is 5.
  static int IndexOf(const std::string& option, engine::Dropdown* dropdown) {
    for (std::size_t i = 0; i < dropdown->options.size(); ++i)
      if (dropdown->options[i].text == option) return static_cast<int>(i);
    return -1;
  }
  // Reads through the optional, so call it only while a choice is set; the test that clears the
  // choice asks has_value() instead.
  static AC::AdNetworkType Choice() { return *AC::Remote_Controller::ADTYPE(); }
  // The list grows for the whole test and is not cleared between presses, so expectations include
  // the earlier requests too.
  const std::vector<std::string>& Requested() { return t.run().State<Requests>().lines; }
  // Copies the log from position `from`, which a test takes from Lines().size() just before the
  // action, so that lines logged while the scene was loading stay out of the comparison.
  std::vector<std::string> LinesSince(std::size_t from) const {
    return {t.Lines().begin() + static_cast<std::ptrdiff_t>(from), t.Lines().end()};
  }

  int rows = 3;
  keyhouse_test::TestRun t;
};

TEST_F(AdsTestScene, EveryDropdownListsTheNetworksInValueOrderAndShowsTheFirst) {
  const std::vector<std::string> names{"ADMOB", "FAN", "IS", "APPODEAL", "YANDEX", "MAX", "KELDA", "MAS"};
  for (int row = 0; row < 3; ++row) {
    std::vector<std::string> options;
    for (const auto& o : DropdownOfRow(row)->options) options.push_back(o.text);
    EXPECT_EQ(options, names) << "row " << row;
    // Rows 1 and 2 show ADMOB although the choice at this point is IS and YANDEX: what a dropdown
    // shows is no evidence of the choice in force.
    EXPECT_EQ(DropdownOfRow(row)->SelectedText(), "ADMOB") << "not set to match the choice";
  }
}

TEST_F(AdsTestScene, ChoosingANetworkLogsTheIndexTheNewChoiceAndItsThreeLines) {
  engine::Dropdown* interstitials = DropdownOfRow(1);
  const std::size_t from = t.Lines().size();
  interstitials->setValue(IndexOf("MAX", interstitials));
  // The first line is the row that changed, 1, not the option picked, 5. Just the middle name of
  // the choice differs from the fixture's.
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"1", "ADMOB--MAX--YANDEX", "BannerType : ADMOB",
                                                        "InterstitialType : MAX", "RewardType : YANDEX"}));
  EXPECT_EQ(Choice(), AC::AdNetworkType("ADMOB", "MAX", "YANDEX"));

  // The press shows that the new choice steers real requests: MAX gets the interstitial, not IS.
  Press("Inter");
  EXPECT_EQ(Requested(), (std::vector<std::string>{"MAX interstitial"}));
}

TEST_F(AdsTestScene, WithoutAConfigurationAChoiceLogsOnlyTheIndex) {
  AC::AdsConfigState::Current().ADTYPE.reset();
  const std::size_t from = t.Lines().size();
  // Option 5 is MAX, a valid network, so it is the missing configuration that stops the rebuild
  // after the index is logged.
  DropdownOfRow(2)->setValue(5);
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"2"}));
  EXPECT_FALSE(AC::Remote_Controller::ADTYPE().has_value());
}

TEST_F(AdsTestScene, ARewardOnANetworkWithoutRewardedVideosDoesNothing) {
  engine::Dropdown* rewards = DropdownOfRow(2);
  // FAN has a recording adapter whose ShowReward would note the request, so an empty list means
  // the request was stopped before the adapter.
  rewards->setValue(IndexOf("FAN", rewards));
  Press("Reward");
  // Five frames give a late request or callback time to appear before its absence is checked.
  t.Step(5);
  EXPECT_TRUE(Requested().empty());
  EXPECT_FALSE(t.Logged("Done"));

  // The same button with MAX is the counterpart: it shows that the silence above came from the
  // network and not from an unconnected button.
  rewards->setValue(IndexOf("MAX", rewards));
  Press("Reward");
  EXPECT_EQ(Requested(), (std::vector<std::string>{"MAX reward"}));
  EXPECT_EQ(t.Count("Done"), 1) << "a network that serves rewards reaches the callback";
}

TEST_F(AdsTestScene, TheBannerAndInterstitialButtonsReachTheChosenNetworks) {
  DropdownOfRow(0)->setValue(IndexOf("FAN", DropdownOfRow(0)));
  Press("Banner");
  Press("Inter");
  // Changing row 0 leaves the other formats alone, so the interstitial still goes to the fixture's
  // IS.
  EXPECT_EQ(Requested(), (std::vector<std::string>{"FAN banner", "IS interstitial"}));
}

TEST_F(AdsTestScene, ReloadTakesTheBannerDownFirstKeepsTheChoiceAndResetsTheDropdowns) {
  DropdownOfRow(0)->setValue(IndexOf("MAX", DropdownOfRow(0)));
  Press("Banner");
  // Held weakly: the new scene's component may well reuse the old one's memory.
  engine::WeakRef<AC::AC_SceneManger> before = engine::FindObjectOfType<AC::AC_SceneManger>();
  const std::size_t from = t.Lines().size();
  Press("Next");
  // Checked before the frame is stepped, so the banner's removal is requested by the press itself,
  // while the old scene is still there.
  EXPECT_EQ(Requested(), (std::vector<std::string>{"MAX banner", "MAX destroy banner"}));
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"Has Been Clicked"}));
  t.Step();  // the reload happens at the end of the frame
  auto* after = engine::FindObjectOfType<AC::AC_SceneManger>();
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(before) << "the scene was built again";
  // The choice lives in the configuration state and not in the scene, so it outlasts the rebuild
  // even though the dropdowns below are back at ADMOB.
  EXPECT_EQ(Choice(), AC::AdNetworkType("MAX", "IS", "YANDEX"));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(DropdownOfRow(row)->SelectedText(), "ADMOB") << "row " << row;
  // No dropdown is touched after the reload, so this request reaches MAX through the kept choice
  // alone.
  Press("Banner");
  EXPECT_EQ(Requested().back(), "MAX banner");
}

class AdsTestSceneWithAFourthRow : public AdsTestScene {
 protected:
  // The base constructor has already loaded a scene with three rows, because `rows` gets its new
  // value only here. Loading again makes Build run with four; the facade and its adapters are not
  // created a second time.
  AdsTestSceneWithAFourthRow() {
    rows = 4;
    t.run().LoadSceneNow(AC::AC_SceneManger::kSceneName);
    t.Step();
  }
};

TEST_F(AdsTestSceneWithAFourthRow, ARowBeyondTheThirdRebuildsTheChoiceUnchanged) {
  const std::size_t from = t.Lines().size();
  // Row 3 matches no format, so MAS appears nowhere in the new choice, yet the index and the
  // rebuilt choice are logged as for any other row.
  DropdownOfRow(3)->setValue(IndexOf("MAS", DropdownOfRow(3)));
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"3", "ADMOB--IS--YANDEX", "BannerType : ADMOB",
                                                        "InterstitialType : IS", "RewardType : YANDEX"}));
  EXPECT_EQ(Choice(), AC::AdNetworkType("ADMOB", "IS", "YANDEX"));
}

}  // namespace

namespace {

TEST_F(AdsTestScene, TheTestersInterstitialsGoOutWhateverTheOperatorsRulesWhileTheGamesAreDropped) {
  auto& rules = AC::AdsConfigState::Current().Operator;
  // Zero is a real limit and not "unset": the text below reads "at most 0 a run", while default
  // rules read "none".
  rules.InterstitialsPerRun = 0;
  rules.InterstitialFromLevel = 3;
  Press("Inter");
  Press("Inter");
  AC::AdsController::ShowInterstitial();  // the game's request
  // Three requests were made and two arrive: both presses pass a limit of zero, and the game's own
  // call adds nothing.
  EXPECT_EQ(Requested(), (std::vector<std::string>{"IS interstitial", "IS interstitial"}));
  EXPECT_EQ(AC::AC_SceneManger::RulesInForce(),
            "Rules in force: at most 0 a run, from level 3 (this scene's adverts always go out)");
  rules = {};
  EXPECT_EQ(AC::AC_SceneManger::RulesInForce(), "Rules in force: none (this scene's adverts always go out)");
}

}  // namespace
