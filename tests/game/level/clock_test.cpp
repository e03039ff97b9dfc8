// The countdown display when several countdowns run at once, and the pause on
// losing the window's focus.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "level_fixture.h"

namespace {

using keyhouse_test::TestRun;
using level_test::LevelScene;
using level_test::TimeOutCounter;

constexpr int kFramesPerSecond = 60;

TEST(ClockTest, AfterAPassageTheClockShowsThePreviousCountdownDueFirstAndEachRaisesItsTimeOut) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(1);  // 30 s, no cutscene
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  t.StepSeconds(10);
  EXPECT_EQ(scene.TimerText(), "00:20");
  // Gives the player enough keys for the exit, so that CanOpenTheDoor agrees and NextLevel can
  // follow.
  scene.key().count = 3;
  ASSERT_TRUE(scene.levels()->CanOpenTheDoor());
  scene.levels()->NextLevel();
  // Takes 4.6 s, which leaves 15.4 s of the first countdown; the clock rounds up to 00:16. The new
  // 100 s countdown has been running for only 0.1 s by then.
  t.StepSeconds(1.5 + 3.0 + 0.1);  // the passage, then level 2's 3 s cutscene hands over: a 100 s countdown
  EXPECT_EQ(scene.TimerText(), "00:16") << "the countdown due first, not the new level's 01:40";
  // Ends the first countdown. The second has now run 16.1 s, and the 83.9 s left show as 01:24.
  t.StepSeconds(16);
  EXPECT_EQ(counter.raised, 1);
  EXPECT_EQ(scene.TimerText(), "01:24") << "then the next one due";
  t.StepSeconds(84);
  EXPECT_EQ(counter.raised, 2);
  EXPECT_EQ(scene.TimerText(), "00:00");
}

TEST(ClockTest, AfterAContinueTheClockShowsTheShorterCountdownAndBothRaiseTheirTimeOuts) {
  TestRun t;
  LevelScene scene(t);
  // 35 % of 30 s is 10.5 s, of which the clock gets the whole 10.
  scene.LaunchAt(1);  // 30 s; a continue grants 35 %: 10 s
  TimeOutCounter counter;
  counter.Listen();
  scene.ui()->StartTimer(true);
  t.StepSeconds(5);
  scene.ui()->GameOver();
  scene.ui()->Continue();
  EXPECT_EQ(scene.TimerText(), "00:10");
  t.StepSeconds(3);
  EXPECT_EQ(scene.TimerText(), "00:07") << "not the first countdown's 00:22";
  // Ten seconds after the continue the granted time is used up. The first countdown, at 25 s when
  // the game was over, still has 15 s and comes back into view one second later as 00:14.
  t.StepSeconds(7);
  EXPECT_EQ(counter.raised, 1);
  EXPECT_EQ(scene.TimerText(), "00:00") << "the clock's 00:00 is the time-out the enemy hunts at";
  t.StepSeconds(1);
  EXPECT_EQ(scene.TimerText(), "00:14") << "then the first countdown shows again";
  t.StepSeconds(14);
  EXPECT_EQ(counter.raised, 2);
}

TEST(FocusPauseTest, LosingFocusPausesPlayOnceAndNeverUndoesAPause) {
  // The table pairs the state before focus is lost with the pause expected afterwards; only the
  // middle row changes state.
  struct Case {
    const char* what;
    bool playing;
    bool pausedBefore;
    bool pausedAfter;
  };
  for (const Case& c : {Case{"before play begins", false, false, false}, Case{"during play", true, false, true},
                        Case{"already paused", true, true, true}}) {
    SCOPED_TRACE(c.what);
    TestRun t;
    LevelScene scene(t);
    scene.LaunchAt(1);
    auto* ui = scene.ui();
    // The main panel being active is what marks play as begun, so hiding it sets up the case in
    // which losing focus must not pause.
    ui->MainPanel->SetActive(c.playing);
    if (c.pausedBefore) LevelScene::Click(ui->pauseButton.Get());
    t.run().SetApplicationPaused(true);
    // Getting the focus back does not resume play: the cases that end paused stay so until the
    // player clicks.
    t.run().SetApplicationPaused(false);
    t.run().SetApplicationPaused(true);  // a second loss of focus changes nothing either
    EXPECT_EQ(engine::Time::timeScale() == 0.0f, c.pausedAfter);
    EXPECT_EQ(ui->pausePanel->activeSelf(), c.pausedAfter);
    if (c.pausedAfter) {
      // The pause panel's first child is its continue button. One click must bring the time scale
      // back to 1 even after two losses of focus, so pauses may not add up.
      LevelScene::Click(LevelScene::Child(ui->pausePanel.Get(), 0));
      EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "one continue resumes play";
    }
  }
}

}  // namespace
