// The game scene as registered: its opening hands over to play through the
// cutscene's markers, and a second launch cuts the opening short.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/ui/text.h"
#include "game/framework/scene_manager.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;

// Play counts as begun once the main panel is up and the tutorial panel is down. It needs a loaded
// game scene, since it uses the UIManager instance unchecked.
bool PlayBegun() {
  auto* ui = ravo_games::UIManager::Instance();
  return ui->MainPanel->activeSelf() && !ui->TutoPanel->gameObject()->activeSelf();
}

TEST(GameSceneTest, FirstOpeningPlaysToItsEndAndTheNextLaunchCutsItShort) {
  TestRun t;
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  EXPECT_EQ(ravo_games::SceneManager::Instance()->CurrentSceneIndex(), 1);
  // This check at 6.9 s and the next at 7.1 s bracket the hand-over, so one that is too early
  // fails as well as one that is too late.
  t.StepSeconds(6.9);
  EXPECT_FALSE(PlayBegun());
  t.StepSeconds(0.2);
  EXPECT_TRUE(PlayBegun()) << "the opening hands over at its end, 7 s in";
  // The flag outlives the reload below within the same run, which makes the second opening the
  // short one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstTime", 0), 1);
  EXPECT_EQ(ravo_games::UIManager::Instance()->TimerTxt->text, "02:00");

  const auto controller = ravo_games::LevelManager::Instance()->runtimeController;
  ravo_games::SceneManager::Instance()->Reload();
  t.Step();  // the reload
  EXPECT_EQ(ravo_games::LevelManager::Instance()->runtimeController, controller) << "assets are made once per run";
  t.StepSeconds(4.9);
  // Fetched again after the reload instead of being kept from the first scene.
  auto* ui = ravo_games::UIManager::Instance();
  EXPECT_FALSE(ui->MainPanel->activeSelf());
  t.StepSeconds(0.2);
  EXPECT_TRUE(PlayBegun()) << "5.05 s after the start, not at the cutscene's end, and the tutorial gone";
  EXPECT_EQ(ui->TimerTxt->text, "02:00");
  EXPECT_EQ(ravo_games::LevelManager::Instance()->currentLevelId, 0);
}

}  // namespace
