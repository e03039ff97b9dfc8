// The game's scene changes: by build index, reloads, and which scene is active.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "game/framework/scene_manager.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;
using ravo_games::SceneManager;

void RegisterMenuAndGame(TestRun& t) {
  t.run().RegisterScene(0, "Menu", [] { engine::GameObject::Create("MenuMarker"); });
  t.run().RegisterScene(1, "Game", [] { engine::GameObject::Create("GameMarker"); });
}

TEST(SceneManagerTest, TellsWhichSceneIsActive) {
  TestRun t;
  RegisterMenuAndGame(t);
  t.run().LoadSceneNow(0);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneIndex(), 0);
  t.run().LoadSceneNow(1);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneIndex(), 1);
}

TEST(SceneManagerTest, FadeToSceneLoadsAtTheEndOfTheFrame) {
  TestRun t;
  RegisterMenuAndGame(t);
  t.run().LoadSceneNow(0);
  SceneManager::Instance()->FadeToScene(1);
  EXPECT_NE(engine::GameObject::Find("MenuMarker"), nullptr) << "no load inside the call";
  t.Step();
  EXPECT_EQ(engine::GameObject::Find("MenuMarker"), nullptr);
  EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneIndex(), 1);
}

TEST(SceneManagerTest, ReloadBuildsTheSameSceneAgainAndKeepsTheStoredLevel) {
  TestRun t;
  RegisterMenuAndGame(t);
  t.run().LoadSceneNow(1);
  engine::PlayerPrefs::SetInt("currentLevelId", 2);
  engine::WeakRef<engine::GameObject> before = engine::GameObject::Find("GameMarker");
  SceneManager::Instance()->Reload();
  t.Step();
  EXPECT_FALSE(before);
  EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneIndex(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", 0), 2);
}

}  // namespace
