// The game interface: countdown timing, pause, back to menu, game over.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "interstitial_counter.h"
#include "level_fixture.h"

namespace {

using engine::PlayerPrefs;
using engine::Time;
using keyhouse_test::TestRun;
using level_test::LevelScene;
using level_test::TimeOutCounter;

// Tests count in frames to pin a change to a single step: 59 frames into a second the display must
// still stand, and the 60th must change it.
constexpr int kFramesPerSecond = 60;

TEST(CountdownTest, DisplayCountsDownOnceASecondInMinutesAndSeconds) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  // Set after Launch and before StartTimer, which reads it. 125 s is 2 * 60 + 5, shown as 02:05.
  scene.levels()->lvl[0].TimeOut = 125;
  scene.ui()->StartTimer(true);
  EXPECT_EQ(scene.TimerText(), "02:05");
  t.Step(kFramesPerSecond - 1);
  EXPECT_EQ(scene.TimerText(), "02:05");
  t.Step();
  EXPECT_EQ(scene.TimerText(), "02:04");
  // From 124 s, four seconds lead to 120, the last value with minute 2. The steps after it cross
  // into minute 1 (119 s) and then minute 0 (59 s), where a wrong borrow between the parts would
  // show.
  t.Step(4 * kFramesPerSecond);
  EXPECT_EQ(scene.TimerText(), "02:00");
  t.Step(kFramesPerSecond);
  EXPECT_EQ(scene.TimerText(), "01:59");
  t.Step(59 * kFramesPerSecond);
  EXPECT_EQ(scene.TimerText(), "01:00");
  t.Step(kFramesPerSecond);
  EXPECT_EQ(scene.TimerText(), "00:59");
}

TEST(CountdownTest, DisplayPadsEachPartToTwoDigits) {
  struct Case {
    int timeOut;
    const char* shown;
  };
  // 605 s needs a zero in front of the seconds (10 * 60 + 5) and 59 s one for the minutes. 6000 s
  // is 100 minutes, which must be neither cut to two digits nor turned into hours.
  for (const Case& c : {Case{90, "01:30"}, Case{605, "10:05"}, Case{59, "00:59"}, Case{6000, "100:00"}}) {
    // One countdown per run: of several, only the one due first shows.
    TestRun t;
    LevelScene scene(t);
    scene.Launch();
    scene.levels()->lvl[0].TimeOut = c.timeOut;
    scene.ui()->StartTimer(true);
    EXPECT_EQ(scene.TimerText(), c.shown) << c.timeOut;
  }
}

TEST(CountdownTest, TimeOutIsRaisedOnceExactlyTheLevelTimeAfterTheLaunch) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 2;
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  // 119 of the 120 frames: the last second is still on display and nothing may have been raised
  // yet.
  t.Step(2 * kFramesPerSecond - 1);
  EXPECT_EQ(counter.raised, 0);
  EXPECT_EQ(scene.TimerText(), "00:01");
  t.Step();
  EXPECT_EQ(counter.raised, 1);
  EXPECT_EQ(scene.TimerText(), "00:00") << "raised in the step that shows 00:00";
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
  // No frame is stepped after this call, so the time-out has to come from within StartTimer
  // itself. The counter must therefore be listening beforehand.
  scene.ui()->StartTimer(true);
  EXPECT_EQ(counter.raised, 1);
  EXPECT_EQ(scene.TimerText(), "00:00");
}

TEST(CountdownTest, SeveralCountdownsEachRaiseTheirOwnTimeOut) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  scene.levels()->lvl[0].TimeOut = 3;
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  // The first countdown runs from 0 to 3 s and the second from 1 to 4 s. One time-out at 3 s and
  // another at 4 s show that a new StartTimer neither stops nor restarts the one already running.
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
  ui->MainPanel->SetActive(true);  // play has begun: the pause button is on the main panel
  ui->StartTimer(true);
  t.Step(kFramesPerSecond);  // 2 s left
  // The second round shows that pausing still works after a continue, and that the time left
  // carries over from one pause to the next.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const std::string shown = scene.TimerText();
    LevelScene::Click(ui->pauseButton.Get());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    // Ten seconds of frames are far more than the 2 s or less still to run, so a countdown that
    // ignored the time scale would be raised here.
    t.Step(10 * kFramesPerSecond);
    EXPECT_EQ(counter.raised, 0);
    EXPECT_EQ(scene.TimerText(), shown);
    // The panel's buttons are reached by their order: child 0 continues, child 1 goes back to the
    // menu. Reordering the panel breaks these tests.
    LevelScene::Click(LevelScene::Child(ui->pausePanel.Get(), 0));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    // Half a second puts the next pause inside a second, not on its edge. A countdown that began
    // its current second again on continue would then end too late.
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
  scene.LaunchAt(2);
  level_test::InterstitialCounter ads(t.run());
  auto* ui = scene.ui();
  ui->MainPanel->SetActive(true);
  LevelScene::Click(ui->pauseButton.Get());
  LevelScene::Click(LevelScene::Child(ui->pausePanel.Get(), 1));
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The default of 99 tells a stored zero from a missing entry, which would otherwise read as 0
  // too.
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0);
  EXPECT_FALSE(ui->pausePanel->activeSelf());
  // The time scale, the stored level and the panel are settled by the click itself, while the
  // change of scene is looked for only after a step.
  t.Step();
  EXPECT_EQ(ravo_games::SceneManager::Instance()->CurrentSceneIndex(), LevelScene::kMenu);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(PauseTest, InTheMenuSceneNothingIsWired) {
  TestRun t;
  LevelScene scene(t);
  t.run().LoadSceneNow(LevelScene::kMenu);
  t.Step();
  EXPECT_EQ(scene.ui()->pauseButton->GetComponent<engine::Button>()->onClick.GetListenerCount(), 0);
  // With no listener the click must do nothing. A pause here would set the time scale to 0.
  LevelScene::Click(scene.ui()->pauseButton.Get());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(t.Lines().empty()) << "no complaint about the missing panels either";
}

TEST(GameOverTest, ShowsAnInterstitialThePanelAndBothControls) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  level_test::InterstitialCounter ads(t.run());
  // The controls must be hidden beforehand, or their being shown afterwards would say nothing
  // about GameOver.
  ASSERT_FALSE(scene.ControlsShown());
  scene.ui()->GameOver();
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_TRUE(scene.ui()->GameOverPanel->activeSelf());
  EXPECT_TRUE(scene.ControlsShown());
}

}  // namespace
