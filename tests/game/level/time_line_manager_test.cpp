// Cutscenes: which one plays, the note that the opening was seen, and the
// hand-over to play at a cutscene's end.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "level_fixture.h"

namespace {

using engine::PlayerPrefs;
using keyhouse_test::TestRun;
using level_test::LevelScene;

// Play has begun: interface and controls shown, tutorial hidden, director stopped.
void ExpectHandedOver(const LevelScene& scene) {
  EXPECT_TRUE(scene.ui()->MainPanel->activeSelf());
  EXPECT_FALSE(scene.ui()->TutoPanel->gameObject()->activeSelf());
  EXPECT_TRUE(scene.ControlsShown());
  EXPECT_EQ(scene.director()->state(), engine::PlayState::Stopped);
}

TEST(TimeLineManagerTest, IndexWithoutACutsceneLeavesTheDirectorAsItWas) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  ASSERT_EQ(scene.Playing(), "Opening");
  // The name alone could not tell an Opening left running from one started afresh, so the time is
  // kept too. No frame is stepped inside the loop, which is why exact equality can be asked for.
  const double at = scene.director()->time();
  for (int id : {3, 4, -1}) {
    scene.timeLine()->PlayCutScene(id);
    EXPECT_EQ(scene.Playing(), "Opening") << id;
    EXPECT_EQ(scene.director()->time(), at) << "not restarted by " << id;
  }
  // An id that does have a cutscene must still switch the director. Without this the loop would
  // also pass if PlayCutScene did nothing at all.
  scene.timeLine()->PlayCutScene(2);
  EXPECT_EQ(scene.Playing(), "Attic");
}

TEST(TimeLineManagerTest, OpeningPlaysToItsEndNotesItWasSeenAndHandsOver) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  EXPECT_TRUE(scene.transactionPanel()->activeSelf());
  // The steps add up to 6.9, 7.1, 7.9 and 8.1 s, so the note is pinned to about 7 s and the end to
  // about 8 s. The note comes first, while the opening still plays.
  t.StepSeconds(6.9);
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 0), 0);
  EXPECT_FALSE(scene.ui()->MainPanel->activeSelf());
  EXPECT_FALSE(scene.ControlsShown());
  t.StepSeconds(0.2);
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 0), 1);
  t.StepSeconds(0.8);
  EXPECT_EQ(scene.Playing(), "Opening") << "not yet at its end";
  t.StepSeconds(0.2);
  ExpectHandedOver(scene);
  EXPECT_EQ(scene.TimerText(), "01:30") << "the full time-out of level 0";
}

TEST(TimeLineManagerTest, LaunchAtALevelWithACutsceneHandsOverAtItsEnd) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(2);
  EXPECT_EQ(scene.Playing(), "Attic");
  EXPECT_FALSE(scene.transactionPanel()->activeSelf());
  // The extra 0.1 s passes the end but stays under a second, so the countdown still shows its
  // first value: 100 s as 01:40.
  t.StepSeconds(LevelScene::kAtticSeconds + 0.1);
  ExpectHandedOver(scene);
  EXPECT_EQ(scene.TimerText(), "01:40");
}

TEST(TimeLineManagerTest, EachStopCutSceneLaunchesOneMoreCountdownWhateverItsArgument) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(1);
  // The time-out is shortened before the calls because each countdown takes its length when it is
  // launched.
  scene.levels()->lvl[1].TimeOut = 2;
  level_test::TimeOutCounter timeOuts;
  timeOuts.Listen();
  scene.timeLine()->StopCutScene(7);
  scene.timeLine()->StopCutScene(-1);
  ExpectHandedOver(scene);
  t.StepSeconds(2.1);
  // Both countdowns of 2 s are due within the 2.1 s stepped. A count of 1 would mean that the
  // second call had replaced the first countdown or been refused for its argument.
  EXPECT_EQ(timeOuts.raised, 2);
}

}  // namespace
