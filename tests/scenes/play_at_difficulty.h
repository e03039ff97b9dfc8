#pragma once
// The shipped game scene played at a chosen difficulty: the enemy, the player,
// and a start that runs the opening through to the hand-over.

#include <gtest/gtest.h>

#include "engine/core/run.h"
#include "game/enemy/ai_controller.h"
#include "game/level/difficulty.h"
#include "game/level/ui_manager.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace keyhouse_test {

inline ravo_games::AIController* Enemy() { return engine::FindObjectOfType<ravo_games::AIController>(); }
inline engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }

/// The game scene with `difficulty` stored, played through the opening to the hand-over.
inline void LaunchToPlay(TestRun& t, ravo_games::Difficulty difficulty) {
  ravo_games::WriteDifficulty(difficulty);
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);
  ASSERT_TRUE(ravo_games::UIManager::Instance()->MainPanel->activeSelf());
}

}  // namespace keyhouse_test
