// The level flow: start order, trying again, and the end of the game.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/scene_manager.h"
#include "interstitial_counter.h"
#include "level_fixture.h"

namespace {

using engine::PlayerPrefs;
using keyhouse_test::TestRun;
using level_test::LevelScene;

// Starts at the interface's execution order and notes the level it sees.
class LevelProbe : public engine::Component {
 public:
  int seen = -1;
  void Start() override { seen = ravo_games::LevelManager::Instance()->currentLevelId; }
};

TEST(LevelFlowTest, LevelManagerStartsBeforeTheInterfaceWhateverTheCreationOrder) {
  TestRun t;
  LevelScene scene(t);
  PlayerPrefs::SetInt("currentLevelId", 2);
  engine::WeakRef<LevelProbe> probe;
  scene.beforeBuild = [&] { probe = engine::GameObject::Create("Probe")->AddComponent<LevelProbe>(); };
  scene.Launch();
  EXPECT_EQ(probe->seen, 2);
}

TEST(LevelFlowTest, TryAgainStoresLevelZeroBeforeTheGameSceneReloads) {
  TestRun t;
  LevelScene scene(t);
  PlayerPrefs::SetInt("currentLevelId", 2);
  scene.Launch();
  level_test::InterstitialCounter ads(t.run());
  engine::WeakRef<ravo_games::LevelManager> before = scene.levels();
  scene.levels()->TryAgain();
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
    PlayerPrefs::SetInt("currentLevelId", stored);
    scene.Launch();
    auto* ui = scene.ui();
    EXPECT_TRUE(ui->EndPanel->activeSelf());
    EXPECT_FALSE(ui->MainPanel->activeSelf());
    EXPECT_FALSE(scene.ControlsShown());
    EXPECT_FALSE(scene.transactionPanel()->activeSelf());
  }
}

TEST(LevelFlowTest, EndPanelButtonStartsAgainFromLevelZero) {
  TestRun t;
  LevelScene scene(t);
  PlayerPrefs::SetInt("currentLevelId", 3);
  scene.Launch();
  level_test::InterstitialCounter ads(t.run());
  LevelScene::Click(LevelScene::Child(scene.ui()->EndPanel.Get(), 0));
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0);
  EXPECT_EQ(ads.Count(), 1);
  t.Step(2);  // reload, then the new scene's start
  EXPECT_EQ(scene.levels()->currentLevelId, 0);
  EXPECT_FALSE(scene.ui()->EndPanel->activeSelf());
  EXPECT_NEAR(glm::distance(scene.player()->transform()->position(), scene.startPoint(0)->position()), 0.0f, 1e-5f);
}

TEST(LevelFlowTest, EndPanelStopsTheCountdowns) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 1;
  int timeOuts = 0;
  ravo_games::GameEventManager::Instance()->onTimeOut.Add([&] { ++timeOuts; });
  scene.ui()->StartTimer(true);
  scene.ui()->StartTimer(true);
  scene.ui()->ShowEndPanel();
  t.StepSeconds(3);
  EXPECT_EQ(timeOuts, 0) << "no hunt on the end screen";
}

}  // namespace
