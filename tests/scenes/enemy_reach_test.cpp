// The hunting enemy that walks up to the player catches them; it never
// shoves them. Its sight runs from its pivot down to the player's feet, so
// how low the pivot sits decides how near it can still see: here it walks up
// to a player standing in the open and in corners, from afar and from where a
// higher pivot would have been blind, in the game scene of the shipped house.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemy/ai_controller.h"
#include "engine/platform/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/game_event_manager.h"
#include "game/player/mobile_controller.h"
#include "house_play.h"

namespace {

using engine::Vec3;

float Across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct WalkUp {
  const char* what;
  int level;
  Vec3 player;  // standing still here
  float yaw;
  Vec3 enemy;   // the enemy's feet when the hunt starts
};

class EnemyWalksUp : public ::testing::TestWithParam<WalkUp> {};

TEST_P(EnemyWalksUp, CatchesTheStandingPlayerWithoutShovingThem) {
  const WalkUp& c = GetParam();
  keyhouse_test::HousePlay play(c.level);
  engine::GameObject* player = play.Player();
  player->transform()->setPosition(c.player);
  player->transform()->setRotation(engine::QuatFromEuler(Vec3(0, c.yaw, 0)));
  play.t.StepSeconds(0.5f);  // the body settles where it stands
  const Vec3 stood = player->transform()->position();
  auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(enemy->GetComponent<engine::NavMeshAgent>()->Warp(c.enemy));
  // Facing the player, as it would after walking up.
  const Vec3 toPlayer = stood - c.enemy;
  enemy->transform()->setEulerAngles(Vec3(0, std::atan2(toPlayer.x, toPlayer.z) * engine::Rad2Deg, 0));
  ravo_games::GameEventManager::Instance()->OnTimeOut();

  float nearest = Across(c.enemy, stood);
  for (int i = 0; i < 60 * 4 && enemy->CanCaught; ++i) {
    play.t.Step();
    nearest = std::min(nearest, Across(enemy->transform()->position(), player->transform()->position()));
  }
  play.t.StepSeconds(1);
  EXPECT_FALSE(enemy->CanCaught) << "no catch in 4 s; nearest " << nearest << " m";
  EXPECT_NE(std::find(play.t.Lines().begin(), play.t.Lines().end(), "Caught"), play.t.Lines().end());
  const Vec3 now = player->transform()->position();
  EXPECT_LT(Across(now, stood), 0.05f) << "the player was moved from (" << stood.x << ", " << stood.z << ") to ("
                                       << now.x << ", " << now.z << ")";
  // Bodies touch at 0.6 m (half the enemy's 0.7 m and the player's 0.5 m).
  EXPECT_GT(nearest, 0.6f) << "it walked into the player";
  EXPECT_TRUE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());
}

const WalkUp kWalkUps[] = {
    {"in the open dining room from across it", 3, {15.2f, 0, 10.8f}, 180, {15.2f, 0, 7.5f}},
    {"in the open dining room from a step away", 3, {15.2f, 0, 10.8f}, 180, {15.2f, 0, 9.85f}},
    {"in the bathroom's north-east corner", 3, {21.55f, 0, 9.6f}, 237, {20.4f, 0, 9.0f}},
    {"in the bathroom's north-east corner from close by", 3, {21.55f, 0, 9.6f}, 237, {20.9f, 0, 9.3f}},
    {"in the bedroom's south-west corner", 0, {0.4f, 0, 0.4f}, 45, {1.6f, 0, 1.4f}},
    {"against the living room's south wall", 1, {10, 0, 0.35f}, 0, {10, 0, 1.6f}},
    {"at the foot of the stairs, from above", 5, {18, 0, 12.4f}, 0, {18, 1.0f, 14.5f}},
    {"on the stairs from below", 5, {18, 1.0f, 14.6f}, 180, {18, 0, 12.55f}},
    {"at the top of the stairs, from below", 5, {18, 3.0f, 18.4f}, 180, {18, 2.0f, 16.2f}},
};

INSTANTIATE_TEST_SUITE_P(Places, EnemyWalksUp, ::testing::ValuesIn(kWalkUps),
                         [](const ::testing::TestParamInfo<WalkUp>& p) {
                           std::string name;
                           for (const char* ch = p.param.what; *ch; ++ch)
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           return name;
                         });

}  // namespace

namespace {

// After a catch and a continue the enemy cannot catch again, yet the next
// time-out still sends it after the player: it stops short of the player
// instead of shoving them about (out through the walls, in play).
TEST(EnemyThatCannotCatch, StopsShortOfThePlayerWalkingIntoACorner) {
  keyhouse_test::HousePlay play(3);
  engine::GameObject* player = play.Player();
  player->transform()->setPosition(Vec3(21.0f, 0, 9.0f));
  player->transform()->setRotation(engine::QuatFromEuler(Vec3(0, 45, 0)));
  play.t.Step();
  // Walking on into the bathroom's north-east corner all the while.
  const engine::UiRect stick = ravo_games::MobileController::Instance()->MovmentJoystick->rectTransform()->ScreenRect();
  engine::InputState& input = engine::InputState::Of(play.t.run());
  input.PointerDown(stick.center());
  play.t.Step();
  input.PointerMove(stick.center() + engine::Vec2(0, 1) * (0.5f * stick.width()));
  play.t.StepSeconds(1.5f);
  auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
  ASSERT_NE(enemy, nullptr);
  enemy->CanCaught = false;  // as after the first catch
  ASSERT_TRUE(enemy->GetComponent<engine::NavMeshAgent>()->Warp(Vec3(19.6f, 0, 8.6f)));
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  const Vec3 stood = player->transform()->position();
  ASSERT_GT(stood.x, 21.45f) << "it walked into the corner";
  float nearest = 100;
  for (int i = 0; i < 60 * 6; ++i) {
    play.t.Step();
    nearest = std::min(nearest, Across(enemy->transform()->position(), player->transform()->position()));
  }
  const Vec3 now = player->transform()->position();
  EXPECT_GT(nearest, 0.6f) << "it walked into the player";
  EXPECT_LT(Across(now, stood), 0.1f) << "the player was moved from (" << stood.x << ", " << stood.z << ") to (" << now.x
                                      << ", " << now.z << ")";
  EXPECT_LT(nearest, 1.3f) << "it came up to the player";
}

}  // namespace

namespace {

// The same in the open, with the player shifting a little on the spot every
// frame (as a body does, pressed on by the stick or the walls): each shift
// re-targets the enemy, and each re-target must not start it walking again.
TEST(EnemyThatCannotCatch, StaysStandingWhileThePlayerShiftsOnTheSpot) {
  keyhouse_test::HousePlay play(3);
  engine::GameObject* player = play.Player();
  const Vec3 spot(15.2f, 0, 10.8f);
  auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
  ASSERT_NE(enemy, nullptr);
  enemy->CanCaught = false;  // as after the first catch
  player->transform()->setPosition(spot);
  ASSERT_TRUE(enemy->GetComponent<engine::NavMeshAgent>()->Warp(Vec3(15.2f, 0, 7.6f)));
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  float nearest = 100;
  for (int i = 0; i < 60 * 8; ++i) {
    player->transform()->setPosition(spot + Vec3(i % 2 ? 0.004f : -0.004f, 0, 0));
    play.t.Step();
    nearest = std::min(nearest, Across(enemy->transform()->position(), spot));
  }
  EXPECT_GT(nearest, 0.6f) << "it walked into the player";
  EXPECT_LT(nearest, 1.3f) << "it came up to the player";
}

}  // namespace
