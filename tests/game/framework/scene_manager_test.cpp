// The game's scene changes: by build index, reloads, which scene is active, and
// one interstitial for each change.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "game/framework/scene_manager.h"
#include "tests/support/test_run.h"
#include "../level/interstitial_counter.h"

namespace {

using keyhouse_test::TestRun;
using ravo_games::SceneManager;

// Each scene builds one marker object under its own name, so finding a marker tells which scene's
// objects exist. Registering loads nothing; a test must still call LoadSceneNow.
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

TEST(SceneManagerTest, FadeToSceneAsksForAnInterstitialAndLoadsAtTheEndOfTheFrame) {
  TestRun t;
  RegisterMenuAndGame(t);
  t.run().LoadSceneNow(0);
  // Made after the first load, so the count covers only the change under test.
  level_test::InterstitialCounter ads(t.run());
  SceneManager::Instance()->FadeToScene(1);
  EXPECT_EQ(ads.Count(), 1);
  EXPECT_NE(engine::GameObject::Find("MenuMarker"), nullptr) << "no load inside the call";
  // The requested load is carried out in this step, which is why both markers are looked up again
  // after it.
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
  // Both builds name their marker "GameMarker", so a lookup by name can't tell them apart. The
  // weak reference turns false once the first object is destroyed, which proves that the scene was
  // really rebuilt.
  engine::WeakRef<engine::GameObject> before = engine::GameObject::Find("GameMarker");
  level_test::InterstitialCounter ads(t.run());
  SceneManager::Instance()->Reload();
  // A step after each Reload lets that load finish before the next is requested, so the two are
  // counted as separate changes.
  t.Step();
  EXPECT_EQ(ads.Count(), 1) << "a reload of the same scene is a change too";
  SceneManager::Instance()->Reload();
  t.Step();
  EXPECT_EQ(ads.Count(), 2);
  EXPECT_FALSE(before);
  EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneIndex(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", 0), 2);
}

}  // namespace
