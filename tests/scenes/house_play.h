#pragma once
// The game scene built from the shipped house, stepped to the hand-over of
// play at a stored level, with a player's taps on the widgets it shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/preferences.h"
#include "engine/ui/graphic.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"
#include "scenes/ads_setup.h"
#include "scenes/prefabs/door_prefab.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace keyhouse_test {

inline bool PlayBegun() {
  auto* ui = ravo_games::UIManager::Instance();
  return ui->MainPanel->activeSelf() && ui->MobileControllerPanel->transform()->GetChild(0)->gameObject()->activeSelf();
}

struct HousePlay {
  TestRun t;
  /// With `adverts`, the run shows the simulated adverts as the game does.
  explicit HousePlay(int level, bool adverts = false) {
    scenes::RegisterAll(t.run());
    if (adverts) scenes::ConfigureAds(t.run(), {"", "", scenes::kHeadlessConfigWait});
    engine::PlayerPrefs::SetInt("currentLevelId", level);
    EXPECT_TRUE(t.run().LoadSceneNow("Game"));
    for (int frames = 0; !PlayBegun() && frames < 60 * 12; ++frames) t.Step();
    EXPECT_TRUE(PlayBegun()) << "no hand-over to play in 12 s";
  }
  engine::GameObject* Player() { return ravo_games::LevelManager::Instance()->Player.Get(); }
  ravo_games::Door* DoorNamed(const std::string& name) {
    engine::GameObject* leaf = scenes::DoorLeaf(engine::GameObject::Find(name));
    return leaf ? leaf->GetComponent<ravo_games::Door>() : nullptr;
  }
  /// The shown object named `name`, or null.
  engine::GameObject* Shown(const std::string& name) {
    engine::GameObject* found = nullptr;
    for (auto* o : t.run().AllObjects())
      if (o->name() == name && o->activeInHierarchy()) found = o;
    return found;
  }
  engine::Vec2 CentreOf(const std::string& name) {
    engine::GameObject* o = Shown(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    return o ? o->GetComponent<engine::Graphic>()->ScreenRect().center() : engine::Vec2(-1, -1);
  }
  /// Taps the middle of the shown widget `name`, as a player would.
  void Tap(const std::string& name) { t.Tap(CentreOf(name)); }
};

}  // namespace keyhouse_test
