// The level flow: start order, trying again, and the end of the game.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/preferences.h"
#include "game/framework/scene_manager.h"
#include "interstitial_counter.h"
#include "level_fixture.h"

namespace {

using engine::PlayerPrefs;
using keyhouse_test::TestRun;
using level_test::ExpectAtStart;
using level_test::LevelScene;

// Starts at the interface's execution order and notes the level it sees.
class LevelProbe : public engine::Component {
 public:
  // No level has the id -1, so it would show that Start never ran.
  int seen = -1;
  void Start() override { seen = ravo_games::LevelManager::Instance()->currentLevelId; }
};

// The probe is created before everything else in the scene and the level manager near the end, so
// creation order alone would start the probe first. It can see level 2 only if the level manager
// has already loaded the stored value.
TEST(LevelFlowTest, LevelManagerStartsBeforeTheInterfaceWhateverTheCreationOrder) {
  TestRun t;
  LevelScene scene(t);
  engine::WeakRef<LevelProbe> probe;
  scene.beforeBuild = [&] { probe = engine::GameObject::Create("Probe")->AddComponent<LevelProbe>(); };
  scene.LaunchAt(2);
  EXPECT_EQ(probe->seen, 2);
}

TEST(LevelFlowTest, SeenOpeningIsCutShortAfterFiveSecondsAndPlayBegins) {
  TestRun t;
  LevelScene scene(t);
  // A stored 1 marks the opening as already seen, which is what allows it to be cut short.
  PlayerPrefs::SetInt("IsFirstTime", 1);
  scene.Launch();  // one frame: the level manager started at 1/60 s
  t.Step(300);     // 5.0167 s
  // 301 frames have run, but the level manager started in the first, so only 5.0 s have passed for
  // it and the cut is still to come.
  EXPECT_EQ(scene.Playing(), "Opening");
  EXPECT_TRUE(scene.transactionPanel()->activeSelf());
  EXPECT_FALSE(scene.ui()->MainPanel->activeSelf());
  EXPECT_EQ(scene.TimerText(), "");
  t.Step(3);  // 5.0667 s: 5.05 s after the start
  EXPECT_EQ(scene.director()->state(), engine::PlayState::Stopped);
  EXPECT_FALSE(scene.transactionPanel()->activeSelf());
  EXPECT_TRUE(scene.ui()->MainPanel->activeSelf());
  EXPECT_TRUE(scene.ControlsShown());
  EXPECT_EQ(scene.TimerText(), "01:30");
  // This runs past 8 s, where the opening would have reached its end marker. Had that marker still
  // fired, a second countdown would have started and the display would not read exactly three
  // seconds less.
  t.StepSeconds(3);
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 0), 1);
  EXPECT_EQ(scene.TimerText(), "01:27") << "one countdown only: the cut cutscene hands over nothing";
}

TEST(LevelFlowTest, NextLevelTakesAKeyAtOnceAndMovesThePlayerAfterTheTransition) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(1);
  // Made after the launch, so only interstitials asked for from here on are counted.
  level_test::InterstitialCounter ads(t.run());
  auto* levels = scene.levels();
  scene.key().count = 3;
  // The door check has already moved the current level from 1 to 2. NextLevel then carries the
  // player to the level that is now current, so the two calls belong in this order.
  ASSERT_TRUE(levels->CanOpenTheDoor());
  levels->NextLevel();
  // The key goes when the transition begins, not when it ends: 3 becomes 2 before any frame has
  // run.
  EXPECT_EQ(scene.key().count, 2);
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_TRUE(scene.transactionPanel()->activeSelf());
  EXPECT_EQ(scene.transactionAnimator()->runtimeController(), levels->runtimeController);
  t.Step();
  EXPECT_TRUE(scene.transactionAnimator()->IsInState("Transaction"));
  // With the step above, 89 frames have passed, or 1.483 s. The fixture's Transaction state lasts
  // 1.5 s, so the ninetieth frame completes it.
  t.Step(88);  // 1.48 s
  ExpectAtStart(scene, 1);
  EXPECT_TRUE(scene.transactionPanel()->activeSelf());
  t.Step();  // 1.5 s
  ExpectAtStart(scene, 2);
  EXPECT_FALSE(scene.transactionPanel()->activeSelf());
  EXPECT_EQ(scene.transactionAnimator()->runtimeController(), nullptr);
  EXPECT_EQ(scene.Playing(), "Attic") << "the next level opens with its cutscene";
  // Still 2: arriving in the next level takes no second key.
  EXPECT_EQ(scene.key().count, 2);
}

TEST(LevelFlowTest, PassingTheLastLevelShowsTheEndPanel) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(2);
  // Level 2 opens with a 3 s cutscene that would hand over to play only later, so the countdown is
  // started by hand to give the end panel something to stop.
  scene.ui()->StartTimer(true);
  scene.key().count = level_test::kLevels[2].neededKeys;
  ASSERT_TRUE(scene.levels()->CanOpenTheDoor());
  // The list holds levels 0 to 2, so 3 means that the game is finished.
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 0), 3);
  scene.levels()->NextLevel();
  // 1.4 s and then 0.2 s more fall on either side of the 1.5 s transition.
  t.StepSeconds(1.4);
  EXPECT_FALSE(scene.ui()->EndPanel->activeSelf());
  t.StepSeconds(0.2);
  EXPECT_TRUE(scene.ui()->EndPanel->activeSelf());
  EXPECT_FALSE(scene.ui()->MainPanel->activeSelf());
  // No start point exists for level 3, so the player stays at the last one.
  ExpectAtStart(scene, 2);
  const std::string shown = scene.TimerText();
  t.StepSeconds(2);
  EXPECT_EQ(scene.TimerText(), shown) << "the countdown stopped with the end panel";
}

TEST(LevelFlowTest, ContinueGrantsThirtyFivePercentOfTheLevelTime) {
  struct Case {
    int timeOut;
    const char* shown;
  };
  // 35% of 90 is 31.5 and of 30 is 10.5. Both halves go to the even neighbour, giving 32 and 10.
  for (const Case& c : {Case{90, "00:32"}, Case{30, "00:10"}}) {
    SCOPED_TRACE(c.timeOut);
    TestRun t;
    LevelScene scene(t);
    scene.LaunchAt(1);
    level_test::InterstitialCounter ads(t.run());
    scene.levels()->lvl[1].TimeOut = c.timeOut;
    scene.playerAnimator()->setEnabled(false);  // as the enemy's catch leaves it
    scene.ui()->GameOver();
    // Child 0 is the Continue button because the fixture adds it to the panel first.
    LevelScene::Click(LevelScene::Child(scene.ui()->GameOverPanel.Get(), 0));
    EXPECT_EQ(scene.TimerText(), c.shown);
    EXPECT_FALSE(scene.ui()->GameOverPanel->activeSelf());
    EXPECT_TRUE(scene.ControlsShown());
    EXPECT_TRUE(scene.playerAnimator()->enabled());
    EXPECT_EQ(ads.Count(), 2) << "one at the game over, one on continue";
  }
}

TEST(LevelFlowTest, TryAgainStoresLevelZeroBeforeTheGameSceneReloads) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(2);
  level_test::InterstitialCounter ads(t.run());
  // The weak reference turns false once the old scene's manager is destroyed, which is how the
  // test sees the moment of the reload.
  engine::WeakRef<ravo_games::LevelManager> before = scene.levels();
  scene.levels()->TryAgain();
  // The fallback of 99 tells a stored 0 from a key that is missing.
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0);
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_TRUE(before) << "the reload comes at the end of the frame";
  t.Step();  // reload
  EXPECT_FALSE(before);
  t.Step();  // start handlers of the new scene
  EXPECT_EQ(ravo_games::SceneManager::Instance()->CurrentSceneIndex(), LevelScene::kGame);
  EXPECT_EQ(scene.levels()->currentLevelId, 0);
}

TEST(LevelFlowTest, StoredLevelOutsideTheListShowsTheEndPanel) {
  for (int stored : {3, 7}) {  // finished; or the level list grew shorter since
    SCOPED_TRACE(stored);
    TestRun t;
    LevelScene scene(t);
    scene.LaunchAt(stored);
    auto* ui = scene.ui();
    EXPECT_TRUE(ui->EndPanel->activeSelf());
    EXPECT_FALSE(ui->MainPanel->activeSelf());
    EXPECT_FALSE(ui->TutoPanel->gameObject()->activeSelf());
    EXPECT_FALSE(scene.ControlsShown());
    EXPECT_FALSE(scene.transactionPanel()->activeSelf());
  }
}

TEST(LevelFlowTest, EndPanelButtonStartsAgainFromLevelZero) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(3);
  level_test::InterstitialCounter ads(t.run());
  // The fixture gives this button no listener of its own, so the click works only if the interface
  // manager has wired it.
  LevelScene::Click(LevelScene::Child(scene.ui()->EndPanel.Get(), 0));
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0);
  EXPECT_EQ(ads.Count(), 1);
  t.Step(2);  // reload, then the new scene's start
  EXPECT_EQ(scene.levels()->currentLevelId, 0);
  EXPECT_FALSE(scene.ui()->EndPanel->activeSelf());
  ExpectAtStart(scene, 0);
}

TEST(LevelFlowTest, EndPanelStopsTheCountdowns) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  // The limit is cut to 1 s so that a countdown left running would raise its time-out well within
  // the 3 s below. The 8 s opening is still playing and can't start another one meanwhile.
  scene.levels()->lvl[0].TimeOut = 1;
  level_test::TimeOutCounter timeOuts;
  timeOuts.Listen();
  scene.ui()->StartTimer(true);
  // Asked for twice on purpose: the end panel must leave no countdown behind, however many were
  // requested.
  scene.ui()->StartTimer(true);
  scene.ui()->ShowEndPanel();
  t.StepSeconds(3);
  EXPECT_EQ(timeOuts.raised, 0) << "no hunt on the end screen";
}

}  // namespace
