// The house holds the player. Nothing but a wall's own collider stops a
// backward walk, so the body backs into walls at full stick, in frames of
// 1/60 s and in the slowest frames a window gives (1/3 s): it stays in its
// room. A body pushed through an outer wall anyway comes to rest on the
// shell beyond it, never below the house; and one found out of the house is
// put back at its level's start with nothing lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/house/house_load.h"
#include "game/level/inventory.h"
#include "game/level/key.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/player/mobile_controller.h"
#include "house_play.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kSlowFrame = 1.0f / 3;  // the longest frame the window host runs
constexpr float kFrame = 1.0f / 60;
const char* const kOutLine = "Player out of the house at ";

const house::HouseData& Shipped() {
  static const house::LoadResult loaded = house::LoadHouseFile(house::ShippedHousePath());
  return *loaded.house;
}

int OutLines(const keyhouse_test::HousePlay& play) {
  const auto& lines = play.t.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.rfind(kOutLine, 0) == 0; }));
}

void Stand(engine::GameObject* player, Vec3 at, float yaw) {
  player->transform()->setPosition(at);
  player->transform()->setRotation(engine::QuatFromEuler(Vec3(0, yaw, 0)));
}

struct WallPress {
  const char* what;
  int level;         // played at this stored level
  const char* room;  // the body starts here and must stay here
  Vec3 at;
  float yaw;  // facing away from the wall: the wall is behind
  float frame;
};

class HouseWallsHold : public ::testing::TestWithParam<WallPress> {};

TEST_P(HouseWallsHold, AFullBackwardWalkEndsInTheRoomItStartedIn) {
  const WallPress& c = GetParam();
  const house::Room* room = Shipped().FindRoom(c.room);
  ASSERT_NE(room, nullptr) << c.room;
  keyhouse_test::HousePlay play(c.level);
  engine::GameObject* player = play.Player();
  Stand(player, c.at, c.yaw);
  play.t.Step();
  const engine::UiRect stick = ravo_games::MobileController::Instance()->MovmentJoystick->rectTransform()->ScreenRect();
  engine::InputState& input = engine::InputState::Of(play.t.run());
  input.PointerDown(stick.center());
  play.t.Step();
  input.PointerMove(stick.center() + Vec2(0, -1) * (0.5f * stick.width()));
  for (int i = 0; i < static_cast<int>(4.0f / c.frame); ++i) play.t.run().Frame(c.frame);
  const Vec3 at = player->transform()->position();
  EXPECT_TRUE(room->Contains(at)) << "the body ended at (" << at.x << ", " << at.y << ", " << at.z << ")";
  EXPECT_NEAR(at.y, room->floorY, 0.15f);
  const float yaw = c.yaw * engine::Deg2Rad;
  EXPECT_GT(glm::dot(at - c.at, -Vec3(std::sin(yaw), 0, std::cos(yaw))), 0.15f) << "it walked back until the wall stopped it";
  EXPECT_EQ(OutLines(play), 0) << "the walls alone must hold it";
}

const WallPress kWallPresses[] = {
    {"the bathroom's east wall", 3, "bathroom", {21.2f, 0, 8.8f}, 270, kFrame},
    {"the bathroom's north-east corner, where the body was pushed out", 3, "bathroom", {21.3f, 0, 9.1f}, 237, kFrame},
    {"the bathroom's east wall in slow frames", 3, "bathroom", {21.2f, 0, 8.8f}, 270, kSlowFrame},
    {"the bathroom's north-east corner in slow frames", 3, "bathroom", {21.3f, 0, 9.1f}, 237, kSlowFrame},
    {"the bedroom's south-west corner in slow frames", 0, "bedroom", {0.8f, 0, 0.8f}, 45, kSlowFrame},
    {"the kitchen's south wall in slow frames", 2, "kitchen", {15.2f, 0, 0.9f}, 0, kSlowFrame},
    {"the dining room's wall to the study's area in slow frames", 3, "dining room", {14.6f, 0, 8.0f}, 90, kSlowFrame},
    {"the entrance hall's north wall under the landing in slow frames", 5, "entrance hall", {15.5f, 0, 17.4f}, 180,
     kSlowFrame},
    {"the attic's north wall upstairs in slow frames", 5, "attic", {15.5f, 3, 25.4f}, 180, kSlowFrame},
};

INSTANTIATE_TEST_SUITE_P(Walls, HouseWallsHold, ::testing::ValuesIn(kWallPresses),
                         [](const ::testing::TestParamInfo<WallPress>& p) {
                           std::string name;
                           for (const char* ch = p.param.what; *ch; ++ch)
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           return name;
                         });

TEST(HouseShell, ABodyPushedThroughAnOuterWallRestsOnTheShellNotBelowTheHouse) {
  keyhouse_test::HousePlay play(3);
  // Only the shell this time: the watcher that would put the player back is off.
  engine::GameObject* watcher = engine::GameObject::Find("OutOfHouseReturn");
  ASSERT_NE(watcher, nullptr);
  watcher->SetActive(false);
  engine::GameObject* player = play.Player();
  // Pushed out of the far side of the bathroom's east wall (x 21.9 to 22), as
  // the wall's contact does once the body's middle is past the wall's.
  Stand(player, Vec3(22.26f, 0, 8.8f), 270);
  play.t.StepSeconds(3);
  const Vec3 at = player->transform()->position();
  EXPECT_GT(at.y, -0.2f) << "it fell out of the house";
  EXPECT_LT(at.x, 22.0f + 0.5f) << "it stays within the shell's reach";
}

// What pushed bodies out in play: after the time-out the hunting enemy walked
// up to the player and, too close to see its feet, shoved it through the thin
// walls of the bathroom's north-east corner. Now it sees the player it walks
// up to: it catches it there, in the bathroom, and nothing put it back.
TEST(HouseShell, TheHuntingEnemyWalkingUpToThePlayerInACornerCatchesItInTheHouse) {
  keyhouse_test::HousePlay play(3);
  engine::GameObject* player = play.Player();
  Stand(player, Vec3(21.55f, 0, 9.6f), 237);
  auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(enemy->GetComponent<engine::NavMeshAgent>()->Warp(Vec3(20.4f, 0, 9.0f)));
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  const house::Room* bathroom = Shipped().FindRoom("bathroom");
  float lowest = 0;
  for (int i = 0; i < 600; ++i) {
    play.t.Step();
    lowest = std::min(lowest, player->transform()->position().y);
  }
  const Vec3 at = player->transform()->position();
  EXPECT_GT(lowest, -0.3f) << "it fell";
  EXPECT_EQ(OutLines(play), 0) << "it was pushed out of the house";
  EXPECT_TRUE(bathroom->Contains(at)) << "the body ended at (" << at.x << ", " << at.y << ", " << at.z << ")";
  EXPECT_FALSE(enemy->CanCaught) << "no catch";
}

struct OutOfHouse {
  const char* what;
  Vec3 at;
};

class OutOfHouseReturn : public ::testing::TestWithParam<OutOfHouse> {};

TEST_P(OutOfHouseReturn, PutsThePlayerBackAtTheLevelsStartWithNothingLost) {
  keyhouse_test::HousePlay play(3);
  auto* levels = ravo_games::LevelManager::Instance();
  engine::GameObject* player = play.Player();
  auto& key = *player->GetComponent<ravo_games::Inventory>()->key;
  key.count += 1;  // one of the level's own keys taken
  const int keys = key.count;
  const auto clocks = ravo_games::UIManager::Instance()->Countdowns();
  ASSERT_FALSE(clocks.empty());
  play.t.StepSeconds(2);
  const int secondsLeft = *clocks.front();

  Stand(player, GetParam().at, 120);
  play.t.Step();
  const Vec3 start = levels->lvl[3].StartPos->position();
  EXPECT_LT(glm::distance(player->transform()->position(), start), 0.05f);
  EXPECT_NEAR(player->transform()->eulerAngles().y, Shipped().levels[3].start.yaw, 0.5f);
  ASSERT_EQ(OutLines(play), 1);
  std::string line;
  for (const std::string& l : play.t.Lines())
    if (l.rfind(kOutLine, 0) == 0) line = l;
  char at[64];
  std::snprintf(at, sizeof at, "(%.2f, ", static_cast<double>(GetParam().at.x));
  EXPECT_EQ(line.rfind(std::string(kOutLine) + at, 0), 0u) << line;
  EXPECT_NE(line.find("): back at the start of level 3"), std::string::npos) << line;

  // No catch, and nothing of the level lost: the keys, the stored level, the
  // countdown running on, play going on.
  play.t.StepSeconds(2);
  EXPECT_EQ(key.count, keys);
  EXPECT_EQ(levels->currentLevelId, 3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", 0), 3);
  EXPECT_FALSE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());
  EXPECT_TRUE(keyhouse_test::PlayBegun());
  EXPECT_LT(*clocks.front(), secondsLeft);
  EXPECT_EQ(OutLines(play), 1) << "once back it stays in the house";
}

const OutOfHouse kOutOfHouse[] = {
    {"fallen below the bathroom's floor", {20.5f, -12.0f, 8.8f}},
    {"past the bathroom's east wall and its shell", {23.6f, 0.0f, 8.8f}},
    {"in the shell's clearance behind the bathroom's east wall", {22.2f, 0.0f, 8.8f}},
};

INSTANTIATE_TEST_SUITE_P(Places, OutOfHouseReturn, ::testing::ValuesIn(kOutOfHouse),
                         [](const ::testing::TestParamInfo<OutOfHouse>& p) {
                           std::string name;
                           for (const char* ch = p.param.what; *ch; ++ch)
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           return name;
                         });

}  // namespace
