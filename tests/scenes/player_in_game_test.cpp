// The player in the game scene: once play begins the left stick walks it
// through the room and the right one turns it; walls hold it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/run.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/game_world.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/player/character_controller.h"
#include "game/player/mobile_controller.h"
#include "scenes/page_probe.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class PlayerInGame : public ::testing::Test {
 protected:
  PlayerInGame() {
    scenes::RegisterAll(t.run());
    EXPECT_TRUE(t.run().LoadSceneNow("Game"));
    t.StepSeconds(7.5);  // the 7 s opening, then the hand-over to play
    player = ravo_games::LevelManager::Instance()->Player.Get();
  }
  void Drag(engine::Joystick* stick, Vec2 axes, double seconds) {
    const engine::UiRect r = stick->rectTransform()->ScreenRect();
    input.PointerDown(r.center());
    t.Step();
    input.PointerMove(r.center() + axes * (0.5f * r.width()));
    t.StepSeconds(seconds);
    input.PointerUp(r.center());
    t.Step();
  }
  keyhouse_test::TestRun t;
  engine::InputState& input = engine::InputState::Of(t.run());
  engine::GameObject* player = nullptr;
};

TEST_F(PlayerInGame, ThePrefabStandsInThePlaceholdersStead) {
  ASSERT_TRUE(player);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_TRUE(player->GetComponent<ravo_games::CharacterController>());
  EXPECT_EQ(ravo_games::UIManager::Instance()->invetory.Get(), player->GetComponent<ravo_games::Inventory>());
  for (const char* tag : ravo_games::kGameTags) EXPECT_TRUE(t.run().World().HasTag(tag)) << tag;
}

TEST_F(PlayerInGame, TheLeftStickWalksAndTheRightStickTurns) {
  auto* mc = ravo_games::MobileController::Instance();
  ASSERT_TRUE(mc->MovmentJoystick.Get() && mc->MovmentJoystick->isActiveAndEnabled()) << "sticks shown at play";
  const Vec3 start = player->transform()->position();
  const Vec3 facing = player->transform()->forward();
  Drag(mc->MovmentJoystick.Get(), Vec2(0, 1), 1.0);
  EXPECT_GT(glm::dot(player->transform()->position() - start, facing), 1.5f);
  const float yaw = player->transform()->eulerAngles().y;
  Drag(mc->RotateJoystick.Get(), Vec2(-1, 0), 0.5);
  EXPECT_GT(std::fabs(player->transform()->eulerAngles().y - yaw), 40.0f);
}

TEST_F(PlayerInGame, TheBedroomWallsStopABackwardWalk) {
  auto* mc = ravo_games::MobileController::Instance();
  // Level 0 starts near the bedroom's south-west corner (x 0, z 0), facing
  // away from it: backing up is never blocked by the front rays, so the
  // walls' own colliders must hold the body inside the room.
  const Vec3 start = player->transform()->position();
  Drag(mc->MovmentJoystick.Get(), Vec2(0, -1), 6.0);
  const Vec3 at = player->transform()->position();
  EXPECT_GT(at.x, 0.1f);
  EXPECT_GT(at.z, 0.1f);
  EXPECT_GT(glm::distance(at, start), 0.5f) << "it walked back until a wall stopped it";
}

// The page's hooks tap 3D objects where the probe says they are seen: a tap
// there on the chest's drawer front opens the drawer, one on the key inside
// collects it.
TEST_F(PlayerInGame, ADrawerAndItsKeyAreTappedWhereTheProbeSeesThem) {
  // In front of the bedroom chest, which hides level 0's key, facing it.
  player->transform()->setPosition(Vec3(3.4f, 0, 1.7f));
  player->transform()->setEulerAngles(Vec3(0, 180, 0));
  t.StepSeconds(0.5);
  auto tapAt = [&](const std::string& path) {
    const std::string seen = scenes::ObjectOnScreen(path);
    float x = 0, y = 0, depth = 0;
    if (std::sscanf(seen.c_str(), "%f %f %f", &x, &y, &depth) != 3) return false;
    const Vec2 at(x, static_cast<float>(engine::Screen::height()) - y);
    input.PointerDown(at);
    t.Step();
    input.PointerUp(at);
    t.StepSeconds(0.6);
    return true;
  };
  auto* drawer = scenes::ChestDrawer(engine::GameObject::Find("Bedroom Chest"), 0);
  ASSERT_TRUE(drawer);
  const Vec3 closed = drawer->transform()->position();
  ASSERT_TRUE(tapAt("Bedroom Chest/Drawer0/Front")) << "the front is seen";
  EXPECT_GT(glm::distance(drawer->transform()->position(), closed), 0.01f) << "the drawer slid out";
  EXPECT_EQ(scenes::KeysHeld(), 0);
  ASSERT_TRUE(tapAt("Bedroom Chest/Drawer0/Key")) << "the key is seen";
  EXPECT_EQ(scenes::KeysHeld(), 1);
  EXPECT_EQ(scenes::ObjectOnScreen("Bedroom Chest/Drawer0/Key"), "") << "a collected key is gone";
  EXPECT_EQ(scenes::ObjectOnScreen("No Such Chest/Drawer0"), "");
}

}  // namespace
