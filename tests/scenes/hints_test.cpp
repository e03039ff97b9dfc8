// Hints in the shipped game scene: off by default; on, the button after 45 s
// without a new key; its target, the nearest hiding place of a key the level
// still needs; the glow and the mark; and the rewarded video in front of it
// when the configuration asks (reward, closed without the reward, none ready).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/remote_config/config_url.h"
#include "engine/core/preferences.h"
#include "engine/render/light.h"
#include "engine/ui/graphic.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/level/hint_giver.h"
#include "game/level/ui_manager.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"
#include "sdk/sim/ad_simulator.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using ravo_games::HintGiver;

// Rewarded videos from MAX, as the shipped document serves them.
const char* kServing = R"({"BannerType": "ADMOB", "InterType": "MAX", "RewardType": "MAX",
  "IsMaxON": true, "MaxId": "max-sdk-key", "MaxInterId": "max-inter", "MaxRewardId": "max-reward")";

// The game scene (its enemy set aside) with hints on or off, on a
// configuration with or without HintByReward, from `level`.
class HintRun {
 public:
  HintRun(bool hints, bool byReward, int level = 0, bool noVideos = false) {
    path_ = std::filesystem::temp_directory_path() / ("keyhouse-hints-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path_) << kServing << (byReward ? ", \"HintByReward\": true}" : "}");
    if (hints) engine::PlayerPrefs::SetInt("hints", 1);
    if (level > 0) {
      engine::PlayerPrefs::SetInt("currentLevelId", level);
      engine::PlayerPrefs::SetInt("IsFirstTime", 1);
    }
    scenes::RegisterAll(t.run());
    scenes::ConfigureAds(t.run(), {AC::ConfigUrlFor(path_.string()), "", scenes::kHeadlessConfigWait});
    // No rewarded video ever loads.
    if (noVideos) Sim().ScriptLoads("MAX", sdk::SimFormat::Rewarded, std::vector<bool>(100, false));
    t.run().LoadSceneNow("Game");
    t.Step();
    for (auto* enemy : engine::FindObjectsOfType<ravo_games::AIController>()) enemy->gameObject()->SetActive(false);
    t.StepSeconds(8);  // the opening, to the hand-over
    EXPECT_TRUE(ravo_games::UIManager::Instance()->MainPanel->activeSelf());
  }
  ~HintRun() { std::filesystem::remove(path_); }
  HintGiver* giver() { return engine::FindObjectOfType<HintGiver>(); }
  bool ButtonShown() { return giver()->button && giver()->button->activeInHierarchy(); }
  bool MarkShown() { return giver()->mark && giver()->mark->gameObject()->activeInHierarchy(); }
  void TapButton() { t.Tap(giver()->button->GetComponent<engine::Graphic>()->ScreenRect().center()); }
  void PutPlayer(Vec3 at) { engine::GameObject::FindWithTag("Player")->transform()->setPosition(at); }
  std::string TargetName() {
    engine::GameObject* target = giver()->Target();
    return target ? target->name() : "";
  }
  sdk::AdSimulator& Sim() { return sdk::AdSimulator::Of(t.run()); }

  keyhouse_test::TestRun t;

 private:
  std::filesystem::path path_;
};

TEST(HintsTest, OffByDefaultNoButtonShowsEvenAfterAMinute) {
  HintRun run(false, false);
  run.t.StepSeconds(60);
  EXPECT_FALSE(run.ButtonShown());
}

TEST(HintsTest, TheButtonComesAfter45SecondsWithoutANewKeyAndANewKeyStartsTheWaitAgain) {
  HintRun run(true, false);
  run.t.StepSeconds(HintGiver::kQuietSeconds - 2);
  EXPECT_FALSE(run.ButtonShown());
  run.t.StepSeconds(3);
  EXPECT_TRUE(run.ButtonShown());
  ravo_games::GameEventManager::Instance()->OnKeyCollected();
  run.t.Step();
  EXPECT_FALSE(run.ButtonShown());
  run.t.StepSeconds(HintGiver::kQuietSeconds - 2);
  EXPECT_FALSE(run.ButtonShown());
}

TEST(HintsTest, PressedItGlowsOnTheHidingPlaceAndMarksItForAWhile) {
  HintRun run(true, false);
  run.t.StepSeconds(HintGiver::kQuietSeconds + 1);
  ASSERT_TRUE(run.ButtonShown());
  run.TapButton();
  ASSERT_NE(run.giver()->shown(), nullptr);
  EXPECT_EQ(run.giver()->shown()->name(), "Bedroom Chest") << "level 0's key hides in its chest";
  EXPECT_FALSE(run.ButtonShown());
  EXPECT_TRUE(run.MarkShown());
  engine::GameObject* glow = engine::GameObject::Find("HintGlow");
  ASSERT_NE(glow, nullptr);
  EXPECT_LT(glm::distance(glow->transform()->position(), run.giver()->shown()->transform()->position()), 1.5f);
  EXPECT_NE(glow->GetComponent<engine::Light>(), nullptr);
  run.t.StepSeconds(HintGiver::kShowSeconds + 0.5);
  EXPECT_EQ(engine::GameObject::Find("HintGlow"), nullptr);
  EXPECT_FALSE(run.MarkShown());
}

TEST(HintsTest, TheTargetIsTheNearestHidingPlaceOfAKeyTheLevelStillNeeds) {
  HintRun run(true, false, 1);  // level 1: a key in the hallway closet, one under a living-room pillow
  run.PutPlayer({6.5f, 0, 8.5f});
  EXPECT_EQ(run.TargetName(), "Hallway Closet");
  run.PutPlayer({11, 0, 5});
  EXPECT_EQ(run.TargetName(), "Living Room Sofa");
  // The closet's key taken: standing by the closet, the hint points to the sofa.
  for (const ravo_games::HintTarget& target : run.giver()->targets)
    if (target.place && target.place->name() == "Hallway Closet" && target.key) engine::Destroy(target.key.Get());
  run.t.Step();
  run.PutPlayer({6.5f, 0, 8.5f});
  EXPECT_EQ(run.TargetName(), "Living Room Sofa");
}

// HintByReward: the rewarded video first, and only its reward shows the hint.
struct GateCase {
  const char* name;
  const char* outcome;  ///< "reward", "closed" or "none"
  bool buttonShown;
  bool hintShown;
};

class HintRewardGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(HintRewardGate, OnlyARewardShowsTheHint) {
  const GateCase& c = GetParam();
  const std::string outcome = c.outcome;
  HintRun run(true, true, 0, outcome == "none");
  run.t.StepSeconds(HintGiver::kQuietSeconds + 2);
  if (outcome == "none") {
    EXPECT_EQ(run.ButtonShown(), c.buttonShown);
    EXPECT_GT(run.Sim().Trace().Count("MAX", "IsRewardedAdReady"), 0) << "the network was asked";
    return;
  }
  ASSERT_EQ(run.ButtonShown(), c.buttonShown);
  run.TapButton();
  EXPECT_TRUE(run.Sim().Overlay().visible);
  if (outcome == "closed") {
    run.t.StepSeconds(0.5);
    run.Sim().TapOverlay();
  }
  run.t.StepSeconds(6);  // a video watched to its end, or closed
  EXPECT_EQ(run.giver()->shown() != nullptr, c.hintShown);
  EXPECT_EQ(run.MarkShown(), c.hintShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintRewardGate,
                         ::testing::Values(GateCase{"Reward", "reward", true, true}, GateCase{"ClosedWithoutReward", "closed", true, false},
                                           GateCase{"NoneReady", "none", false, false}),
                         [](const ::testing::TestParamInfo<GateCase>& p) { return std::string(p.param.name); });

}  // namespace
