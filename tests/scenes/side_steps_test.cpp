// Side steps in the shipped game scene: off (the default) A/D turn like the
// arrows; on, A/D and the walking stick's sideways push step sideways at the
// walking speed, stopped a hand's breadth from a wall beside, while the arrows still turn; the
// settings panel switches it in play.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/preferences.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/level/ui_manager.h"
#include "game/player/mobile_controller.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;
using keyhouse_test::TestRun;

engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }
float Yaw() { return Player()->transform()->eulerAngles().y; }
Vec3 Feet() { return Player()->transform()->position(); }

void LaunchToPlay(TestRun& t, bool sideSteps) {
  if (sideSteps) engine::PlayerPrefs::SetInt("sideSteps", 1);
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);
  ASSERT_TRUE(ravo_games::UIManager::Instance()->MainPanel->activeSelf());
  // In the middle of the bedroom, facing +z.
  Player()->transform()->setPosition({2.5f, 0, 3});
  Player()->transform()->setEulerAngles({0, 0, 0});
  t.Step();
}

// Holds `key` for `seconds`; answers how far the feet moved (x, z) and the turn in degrees.
struct Moved {
  Vec3 by;
  float turned;
};
Moved Hold(TestRun& t, KeyCode key, double seconds) {
  auto& input = engine::InputState::Of(t.run());
  const Vec3 from = Feet();
  const float yaw = Yaw();
  input.KeyDown(key);
  t.StepSeconds(seconds);
  input.KeyUp(key);
  t.StepSeconds(0.2);
  float turned = std::fmod(std::fabs(Yaw() - yaw), 360.0f);
  if (turned > 180) turned = 360 - turned;
  return {Feet() - from, turned};
}

TEST(SideStepsTest, OffADAndTheArrowsTurnAndNothingStepsSideways) {
  TestRun t;
  LaunchToPlay(t, false);
  for (KeyCode key : {KeyCode::D, KeyCode::A, KeyCode::RightArrow}) {
    const Moved m = Hold(t, key, 0.5);
    EXPECT_GT(m.turned, 20.0f) << "key " << static_cast<int>(key);
    EXPECT_LT(std::hypot(m.by.x, m.by.z), 0.05f) << "key " << static_cast<int>(key);
  }
}

TEST(SideStepsTest, OnADStepSidewaysAtTheWalkingSpeedAndTheArrowsStillTurn) {
  TestRun t;
  LaunchToPlay(t, true);
  const Moved forward = Hold(t, KeyCode::W, 0.5);
  ASSERT_GT(forward.by.z, 0.3f);
  Player()->transform()->setPosition({2.5f, 0, 3});
  const Moved right = Hold(t, KeyCode::D, 0.5);
  EXPECT_LT(right.turned, 1.0f);
  EXPECT_NEAR(right.by.x, forward.by.z, 0.1f * forward.by.z) << "facing +z, its right is +x";
  EXPECT_NEAR(right.by.z, 0.0f, 0.05f);
  const Moved left = Hold(t, KeyCode::A, 0.5);
  EXPECT_NEAR(left.by.x, -forward.by.z, 0.1f * forward.by.z);
  const Moved turn = Hold(t, KeyCode::RightArrow, 0.5);
  EXPECT_GT(turn.turned, 20.0f);
  EXPECT_LT(std::hypot(turn.by.x, turn.by.z), 0.05f);
}

TEST(SideStepsTest, OnTheWalkingSticksSidewaysPushStepsSideways) {
  TestRun t;
  LaunchToPlay(t, true);
  auto* stick = ravo_games::MobileController::Instance()->MovmentJoystick.Get();
  const engine::UiRect r = stick->rectTransform()->ScreenRect();
  auto& input = engine::InputState::Of(t.run());
  const Vec3 from = Feet();
  input.PointerDown(r.center());
  t.Step();
  input.PointerMove(r.center() + Vec2(1, 0) * (0.5f * r.width()));
  t.StepSeconds(0.5);
  input.PointerUp(r.center());
  t.Step();
  EXPECT_GT(Feet().x - from.x, 0.3f);
  EXPECT_NEAR(Feet().z, from.z, 0.05f);
}

TEST(SideStepsTest, OnAWallBesideStopsTheStep) {
  TestRun t;
  LaunchToPlay(t, true);
  // Facing +z beside the bedroom's west wall (x = 0): its left is the wall.
  Player()->transform()->setPosition({1.4f, 0, 3});
  t.Step();
  Hold(t, KeyCode::A, 1.5);
  EXPECT_LT(Feet().x, 1.0f) << "no step at all";
  // A hand's breadth short of it, as walking forward stops.
  EXPECT_GT(Feet().x, 0.5f) << "stepped up against the wall";
}

TEST(SideStepsTest, TheSettingsPanelSwitchesItDuringPlay) {
  TestRun t;
  LaunchToPlay(t, false);
  auto press = [](const std::string& name) {
    engine::GameObject* o = nullptr;
    for (auto* x : engine::Run::Current().AllObjects())
      if (x->name() == name && x->activeInHierarchy()) o = x;
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<engine::Button>()->Press();
  };
  ravo_games::UIManager::Instance()->pausePanel->SetActive(true);
  press("SettingsButton");
  press("SideStepsButton");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("sideSteps", -1), 1);
  press("SettingsCloseButton");
  ravo_games::UIManager::Instance()->pausePanel->SetActive(false);
  t.Step();
  const Moved right = Hold(t, KeyCode::D, 0.5);
  EXPECT_LT(right.turned, 1.0f);
  EXPECT_GT(right.by.x, 0.3f);
}

}  // namespace
