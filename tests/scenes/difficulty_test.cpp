// The difficulty in the shipped game scene: what the enemy does in each mode
// with the player in its view and at the time-out, and the countdown, which
// runs in every mode. The choice itself is made in the menu (menu_scene_test).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/preferences.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/level/difficulty.h"
#include "game/level/ui_manager.h"
#include "scenes/scene_catalog.h"
#include "play_at_difficulty.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using keyhouse_test::TestRun;
using ravo_games::Difficulty;
using keyhouse_test::Enemy;
using keyhouse_test::LaunchToPlay;
using keyhouse_test::Player;

Vec3 InView(float ahead) {
  const engine::Transform* eyes = Enemy()->transform();
  Vec3 at = eyes->position() + ahead * eyes->forward();
  at.y = 0;
  return at;
}

struct ModeCase {
  const char* name;
  Difficulty difficulty;
  bool catchesOnSight;  ///< a player in its view before the time-out is caught
  bool huntsAtTimeOut;  ///< it leaves its post when the countdown runs out
};

class DifficultyModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DifficultyModes, TheEnemyCatchesAndHuntsAsTheModeSays) {
  const ModeCase& c = GetParam();
  {
    TestRun t;
    LaunchToPlay(t, c.difficulty);
    EXPECT_EQ(Enemy()->difficulty, c.difficulty);
    Player()->transform()->setPosition(InView(3));
    t.StepSeconds(0.6);
    EXPECT_EQ(t.Logged("Caught"), c.catchesOnSight);
    EXPECT_EQ(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf(), c.catchesOnSight);
  }
  {
    TestRun t;
    LaunchToPlay(t, c.difficulty);
    Player()->transform()->setPosition({6.5f, 0, 3});  // the far end of the hallway
    const Vec3 post = Enemy()->transform()->position();
    ravo_games::GameEventManager::Instance()->OnTimeOut();
    t.StepSeconds(3);
    EXPECT_EQ(glm::distance(Enemy()->transform()->position(), post) > 2.0f, c.huntsAtTimeOut);
    EXPECT_EQ(Enemy()->TimedOut(), c.huntsAtTimeOut);
  }
}

INSTANTIATE_TEST_SUITE_P(EachMode, DifficultyModes,
                         ::testing::Values(ModeCase{"Practice", Difficulty::Practice, false, false},
                                           ModeCase{"Normal", Difficulty::Normal, true, true},
                                           ModeCase{"Hard", Difficulty::Hard, true, true}),
                         [](const ::testing::TestParamInfo<ModeCase>& p) { return std::string(p.param.name); });

TEST(DifficultyTest, PracticeStillShowsTheCountdown) {
  TestRun t;
  LaunchToPlay(t, Difficulty::Practice);
  auto* ui = ravo_games::UIManager::Instance();
  ASSERT_TRUE(ui->TimerTxt);
  EXPECT_TRUE(ui->TimerTxt->gameObject()->activeInHierarchy());
  const std::string before = ui->TimerTxt->text;
  t.StepSeconds(2.1);
  EXPECT_NE(ui->TimerTxt->text, before);
  EXPECT_EQ(before, "02:00");
}

TEST(DifficultyTest, WithNothingStoredTheGameIsNormal) {
  TestRun t;
  EXPECT_EQ(ravo_games::ReadDifficulty(), Difficulty::Normal);
  engine::PlayerPrefs::SetInt("difficulty", 7);
  EXPECT_EQ(ravo_games::ReadDifficulty(), Difficulty::Normal);
  EXPECT_TRUE(t.Logged("Setting difficulty = 7 is outside 0..2; using 1"));
}

TEST(DifficultyTest, NamesReadBackAndOthersAreRefused) {
  for (Difficulty d : {Difficulty::Practice, Difficulty::Normal, Difficulty::Hard})
    EXPECT_EQ(ravo_games::ParseDifficulty(ravo_games::DifficultyName(d)), d);
  EXPECT_FALSE(ravo_games::ParseDifficulty("Hard"));
  EXPECT_FALSE(ravo_games::ParseDifficulty(""));
}

}  // namespace
