// The game interface: countdown timing, pause, back to menu, game over.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/scene_manager.h"
#include "interstitial_counter.h"
#include "level_fixture.h"

namespace {

using engine::PlayerPrefs;
using engine::Time;
using keyhouse_test::TestRun;
using level_test::LevelScene;
using ravo_games::GameEventManager;

// Counts the time-outs raised on the scene's event bus.
struct TimeOutCounter {
  int raised = 0;
  void Listen() {
    GameEventManager::Instance()->onTimeOut.Add([this] { ++raised; });
  }
};

constexpr int kFramesPerSecond = 60;

TEST(CountdownTest, TimeOutIsRaisedOnceExactlyTheLevelTimeAfterTheLaunch) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 2;
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  t.Step(2 * kFramesPerSecond - 1);
  EXPECT_EQ(counter.raised, 0);
  t.Step();
  EXPECT_EQ(counter.raised, 1);
  t.Step(5 * kFramesPerSecond);
  EXPECT_EQ(counter.raised, 1) << "a countdown ends with its time-out";
}

TEST(CountdownTest, ZeroTimeOutRaisesAtTheLaunch) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 0;
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  EXPECT_EQ(counter.raised, 1);
}

TEST(CountdownTest, SeveralCountdownsEachRaiseTheirOwnTimeOut) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 3;
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  t.Step(kFramesPerSecond);
  scene.ui()->StartTimer(true);
  t.Step(2 * kFramesPerSecond);
  EXPECT_EQ(counter.raised, 1);
  t.Step(kFramesPerSecond);
  EXPECT_EQ(counter.raised, 2);
}

TEST(PauseTest, BothPausesFreezeTheCountdownAndContinueResumesIt) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 3;
  TimeOutCounter counter;
  counter.Listen();
  auto* ui = scene.ui();
  ui->StartTimer(true);
  t.Step(kFramesPerSecond);  // 2 s left
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ui->Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    t.Step(10 * kFramesPerSecond);
    EXPECT_EQ(counter.raised, 0);
    ui->PausePanelContinue();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    t.Step(kFramesPerSecond / 2);  // half a second of play between the pauses
  }
  // 2 s of play so far; the third second ends the countdown, not a frame earlier.
  t.Step(kFramesPerSecond - 1);
  EXPECT_EQ(counter.raised, 0);
  t.Step();
  EXPECT_EQ(counter.raised, 1);
}

TEST(PauseTest, BackToMenuRestoresTimeAndStoresLevelZero) {
  TestRun t;
  LevelScene scene(t);
  PlayerPrefs::SetInt("currentLevelId", 2);
  scene.Launch();
  level_test::InterstitialCounter ads(t.run());
  auto* ui = scene.ui();
  ui->Pause();
  ui->PausePanelBackToMenu();
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0);
  EXPECT_FALSE(ui->pausePanel->activeSelf());
  t.Step();
  EXPECT_EQ(ravo_games::SceneManager::Instance()->CurrentSceneIndex(), LevelScene::kMenu);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(GameOverTest, ShowsAnInterstitialThePanelAndBothControls) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  level_test::InterstitialCounter ads(t.run());
  ASSERT_FALSE(scene.ControlsShown());
  scene.ui()->GameOver();
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_TRUE(scene.ui()->GameOverPanel->activeSelf());
  EXPECT_TRUE(scene.ControlsShown());
}

}  // namespace
