// Levels and the stored progression: launch, the door's key check, the time-outs.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/preferences.h"
#include "level_fixture.h"

namespace {

using engine::PlayerPrefs;
using keyhouse_test::TestRun;
using level_test::ExpectAtStart;
using level_test::kLevels;
using level_test::LevelScene;

// A launch only reads the progression. Both keys stay absent until something, such as an opened
// door, stores them.
TEST(LevelManagerTest, FirstLaunchPlaysLevelZeroAndStoresNothing) {
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  EXPECT_EQ(scene.levels()->currentLevelId, 0);
  ExpectAtStart(scene, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("currentLevelId"));
  EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
  EXPECT_TRUE(scene.transactionPanel()->activeSelf()) << "level 0 keeps its opening panel";
}

// Level 2 has a cutscene too, yet its panel is hidden at once; only level 0 keeps the panel up
// while it opens.
TEST(LevelManagerTest, LaunchAtStoredLevelTwoHidesThePanelAndPlacesThePlayer) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(2);
  EXPECT_EQ(scene.levels()->currentLevelId, 2);
  ExpectAtStart(scene, 2);
  EXPECT_FALSE(scene.transactionPanel()->activeSelf());
}

// A resumed game holds what the passage into its level would have left, so
// that the level's own keys make up exactly what its door needs.
TEST(LevelManagerTest, AResumedLevelStartsWithTheKeysThePassageIntoItLeaves) {
  struct Case {
    int stored;
    int held;
  };
  // The passage takes one key, so what is held depends on the level before the stored one: level 0
  // needs 3, which leaves 2 at the start of level 1. Level 0 has no level before it, and a
  // finished game has no door left, so both hold none.
  for (const Case& c : {Case{0, 0}, Case{1, kLevels[0].neededKeys - 1}, Case{2, kLevels[1].neededKeys - 1},
                        Case{3, 0} /* the game was finished */}) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    TestRun t;
    LevelScene scene(t);
    scene.LaunchAt(c.stored);
    EXPECT_EQ(scene.key().count, c.held);
  }
}

TEST(LevelManagerTest, NegativeStoredLevelCountsAsZeroAndIsLogged) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(-2);
  EXPECT_EQ(scene.levels()->currentLevelId, 0);
  ExpectAtStart(scene, 0);
  EXPECT_TRUE(t.Logged("Stored level -2 is below 0; playing level 0"));
  // The correction has to reach the store as well as the field, because the door adds one to the
  // stored value: from -2 it would save -1 instead of 1.
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0) << "the next save must reach level 1";
  scene.key().count = kLevels[0].neededKeys;
  EXPECT_TRUE(scene.levels()->CanOpenTheDoor());
  EXPECT_EQ(scene.levels()->currentLevelId, 1);
}

TEST(LevelManagerTest, DoorOpensOnlyWithExactlyTheNeededKeys) {
  struct Case {
    int keys;
    bool opens;
    int stored;
  };
  const int needed = kLevels[0].neededKeys;
  // The cases are 2, 3 and 4 keys for a door that needs 3. One key too many is refused just like
  // one too few, so the check is for equality and not for a minimum.
  for (const Case& c : {Case{needed - 1, false, 0}, Case{needed, true, 1}, Case{needed + 1, false, 0}}) {
    SCOPED_TRACE(c.keys);
    TestRun t;
    LevelScene scene(t);
    scene.Launch();
    scene.key().count = c.keys;
    EXPECT_EQ(scene.levels()->CanOpenTheDoor(), c.opens);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 0), c.stored);
    // Reading the level with a fallback of 0 can't tell a stored 0 from nothing stored, so the
    // key's presence is checked as well.
    EXPECT_EQ(PlayerPrefs::HasKey("currentLevelId"), c.opens) << "a refusal stores nothing";
    EXPECT_EQ(scene.levels()->currentLevelId, c.stored);
    // A successful answer logs the number of the new level; a refusal must not.
    EXPECT_EQ(t.Logged("1"), c.opens);
  }
}

TEST(LevelManagerTest, EveryTrueAnswerStoresOneMoreLevelFromTheStoredValue) {
  TestRun t;
  LevelScene scene(t);
  PlayerPrefs::SetInt("IsFirstTime", 1);
  scene.Launch();
  // Asking the door takes no keys, since that is left to NextLevel, so the same three keys satisfy
  // both calls.
  scene.key().count = 3;  // levels 0 and 1 both need 3
  EXPECT_TRUE(scene.levels()->CanOpenTheDoor());
  // Opening the door turns the stored 1 into 0. The fallback of 7 would show up if the key had
  // been removed instead.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 7), 0);
  EXPECT_TRUE(scene.levels()->CanOpenTheDoor());
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 0), 2);
  EXPECT_EQ(scene.levels()->currentLevelId, 2);
  EXPECT_EQ(t.Count("1"), 1);
  EXPECT_EQ(t.Count("2"), 1);

  // The increment starts from the store, not from the field.
  PlayerPrefs::SetInt("currentLevelId", 0);
  // The field still says level 2, so the keys are checked against that level's 2, while the new
  // level comes from the stored 0 and becomes 1.
  scene.key().count = kLevels[2].neededKeys;
  EXPECT_TRUE(scene.levels()->CanOpenTheDoor());
  EXPECT_EQ(scene.levels()->currentLevelId, 1);
}

TEST(LevelManagerTest, ResetProgressionStoresZeroAndTheFieldFollows) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(2);
  scene.levels()->ResetProgression();
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 99), 0);
  EXPECT_EQ(scene.levels()->currentLevelId, 0);
}

TEST(LevelManagerTest, ContinueShareIsThirtyFivePercentRoundedHalvesToEven) {
  struct Case {
    int timeOut;
    int share;
  };
  TestRun t;
  LevelScene scene(t);
  scene.Launch();
  auto* levels = scene.levels();
  // 35% of 50 is 17.5, which goes up to the even 18, while 10.5 for a time of 30 goes down to 10;
  // rounding halves upwards would give 11. 125 gives 43.75, an ordinary rounding to 44.
  for (const Case& c : {Case{90, 32}, Case{30, 10}, Case{100, 35}, Case{50, 18}, Case{0, 0}, Case{125, 44}}) {
    SCOPED_TRACE(c.timeOut);
    levels->lvl[0].TimeOut = c.timeOut;
    // The flag picks the full time of the level when true and the share granted on continuing when
    // false.
    EXPECT_EQ(levels->GetLevelTimeOut(false), c.share);
    EXPECT_EQ(levels->GetLevelTimeOut(true), c.timeOut);
  }
}

TEST(LevelManagerTest, SetNewPositionPutsThePlayerAtTheFixedPlace) {
  TestRun t;
  LevelScene scene(t);
  // Level 1's start point is turned by 90 degrees, so facing forward afterwards shows that the
  // rotation is set along with the position.
  scene.LaunchAt(1);
  scene.levels()->SetNewPosition();
  const engine::Transform* player = scene.player()->transform();
  EXPECT_NEAR(glm::distance(player->position(), engine::Vec3(-25.12668f, 4.912254f, -24.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(engine::Angle(player->forward(), engine::kForward), 0.0f, 1e-3f);
}

TEST(LevelManagerTest, NoLevelPastTheListIsEverRead) {
  TestRun t;
  LevelScene scene(t);
  scene.LaunchAt(3);  // the game was finished
  auto* levels = scene.levels();
  // The id is kept as stored, one past the last index, so code that reads the list has to ask
  // HasCurrentLevel or make the same check.
  EXPECT_EQ(levels->currentLevelId, 3);
  EXPECT_FALSE(levels->HasCurrentLevel());
  EXPECT_EQ(scene.player()->transform()->position(), engine::Vec3(0, 0, 0)) << "no start point to go to";
  EXPECT_FALSE(scene.transactionPanel()->activeSelf());
  EXPECT_EQ(levels->GetCurrentLevelKeyNeeded(), 0);
  EXPECT_EQ(levels->GetLevelTimeOut(true), 0);
  EXPECT_EQ(levels->GetLevelTimeOut(false), 0);
  // Without a level the needed count is 0, so holding 0 keys would satisfy the equality check. The
  // door has to rule out a missing level before it compares keys.
  scene.key().count = 0;
  EXPECT_FALSE(levels->CanOpenTheDoor()) << "past the last level there is no door to open";
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevelId", 0), 3);
}

}  // namespace
