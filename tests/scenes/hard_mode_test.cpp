// Hard in the shipped game scene: what the enemy does on a noise in each
// mode, within and out of its reach, at its post and hunting, with the player
// seen or not; the noises the house makes; the shorter countdown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/level/difficulty.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"
#include "game/objects/noise_source.h"
#include "game/player/run_noise.h"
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

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
float Yaw() { return Enemy()->transform()->eulerAngles().y; }
float YawGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

// The post is (6.5, 13.3), looking down the side passage (yaw 270).
constexpr Vec3 kSouthOfPost{6.5f, 0, 10.3f};  // 3 m away, behind its right shoulder
constexpr Vec3 kFarSouth{6.5f, 0, 2.3f};      // 11 m away
constexpr Vec3 kBedroom{2, 0, 2};             // walls between it and the enemy

struct NoiseCase {
  const char* name;
  Difficulty difficulty;
  bool hunting;      ///< the time-out has been raised
  bool playerSeen;   ///< the player stands in its view (far enough not to be caught at once)
  Vec3 noise;
  float radius;
  bool reacts;       ///< at the post: turns toward the noise; hunting: heads for it
};

const NoiseCase kNoiseCases[] = {
    {"HardPostInReachTurns", Difficulty::Hard, false, false, kSouthOfPost, 5, true},
    {"HardPostOutOfReachStays", Difficulty::Hard, false, false, kFarSouth, 5, false},
    {"NormalPostInReachStays", Difficulty::Normal, false, false, kSouthOfPost, 5, false},
    {"PracticePostInReachStays", Difficulty::Practice, false, false, kSouthOfPost, 5, false},
    {"HardHuntUnseenGoesToTheNoise", Difficulty::Hard, true, false, kSouthOfPost, 5, true},
    {"HardHuntSeenKeepsAfterThePlayer", Difficulty::Hard, true, true, kSouthOfPost, 5, false},
    {"HardHuntOutOfReachKeepsAfterThePlayer", Difficulty::Hard, true, false, kFarSouth, 5, false},
    {"NormalHuntUnseenKeepsAfterThePlayer", Difficulty::Normal, true, false, kSouthOfPost, 5, false},
};

class EnemyOnANoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(EnemyOnANoise, TurnsOrHeadsForItAsTheModeAndReachSay) {
  const NoiseCase& c = GetParam();
  TestRun t;
  LaunchToPlay(t, c.difficulty);
  ravo_games::AIController* ai = Enemy();
  const float postYaw = Yaw();
  // Seen: down the side passage it watches, far enough for a chase, not a catch.
  const Vec3 playerAt = c.playerSeen ? Vec3(1.8f, 0, 13.3f) : kBedroom;
  Player()->transform()->setPosition(playerAt);
  if (c.hunting) {
    ravo_games::GameEventManager::Instance()->OnTimeOut();
    t.Step();
  }
  ravo_games::GameEventManager::Instance()->OnNoise(c.noise, c.radius);
  t.StepSeconds(1.0);
  if (!c.hunting) {
    EXPECT_EQ(YawGap(Yaw(), 180.0f) < 5.0f, c.reacts) << "yaw " << Yaw();
    EXPECT_EQ(YawGap(Yaw(), postYaw) < 1.0f, !c.reacts) << "yaw " << Yaw();
    // It looks for a while, then back along its post's line.
    t.StepSeconds(ravo_games::AIController::kLookAtNoiseSeconds + 1.0);
    EXPECT_LT(YawGap(Yaw(), postYaw), 1.0f);
    EXPECT_FALSE(t.Logged("Caught"));
  } else {
    const Vec3 heading = ai->NavigationAgent->destination();
    EXPECT_EQ(Flat(heading, c.noise) < 0.6f, c.reacts) << "heading for (" << heading.x << ", " << heading.z << ")";
    EXPECT_EQ(Flat(heading, playerAt) < 0.6f, !c.reacts) << "heading for (" << heading.x << ", " << heading.z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyOnANoise, ::testing::ValuesIn(kNoiseCases),
                         [](const ::testing::TestParamInfo<NoiseCase>& p) { return std::string(p.param.name); });

TEST(HardModeTest, HavingComeToTheNoiseTheHuntingEnemyHuntsThePlayerAgain) {
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  Player()->transform()->setPosition(kBedroom);
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  t.Step();
  ravo_games::GameEventManager::Instance()->OnNoise(kSouthOfPost, 5);
  for (int i = 0; i < 600 && Enemy()->noise(); ++i) t.Step();
  EXPECT_FALSE(Enemy()->noise()) << "it never came to the noise";
  Player()->transform()->setPosition(kBedroom + Vec3(0.5f, 0, 0));  // a step: the hunt re-targets
  t.Step();
  EXPECT_LT(Flat(Enemy()->NavigationAgent->destination(), kBedroom + Vec3(0.5f, 0, 0)), 0.6f);
}

TEST(HardModeTest, ANoiseThatTurnsTheEnemyOntoThePlayerIsACatch) {
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  // Out of its cone behind its right shoulder, 3 m away: safe until it turns.
  Player()->transform()->setPosition(kSouthOfPost);
  t.StepSeconds(0.5);
  ASSERT_FALSE(t.Logged("Caught"));
  ravo_games::GameEventManager::Instance()->OnNoise(kSouthOfPost, 5);
  t.StepSeconds(1.5);
  EXPECT_TRUE(t.Logged("Caught"));
}

TEST(HardModeTest, TheHousesDoorsDrawersLidsAndRunningMakeNoisesOnlyInHard) {
  {
    TestRun t;
    LaunchToPlay(t, Difficulty::Normal);
    EXPECT_TRUE(t.run().FindObjectsOfType<ravo_games::NoiseSource>().empty());
    EXPECT_EQ(Player()->GetComponent<ravo_games::RunNoise>(), nullptr);
  }
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  // 9 doors, 2 closet leaves, 3 + 3 chest drawers, 3 cabinet drawers, 3 lids.
  EXPECT_EQ(t.run().FindObjectsOfType<ravo_games::NoiseSource>().size(), 23u);
  ASSERT_NE(Player()->GetComponent<ravo_games::RunNoise>(), nullptr);
  // A door that starts to swing is heard once, where it stands, as far as the house says.
  int heard = 0;
  Vec3 where{0, 0, 0};
  float radius = 0;
  ravo_games::GameEventManager::Instance()->onNoise.Add([&](Vec3 at, float r) {
    ++heard;
    where = at;
    radius = r;
  });
  engine::GameObject* door = engine::GameObject::Find("Living Room Door");
  ASSERT_NE(door, nullptr);
  auto* leaf = door->GetComponentInChildren<ravo_games::Door>();
  ASSERT_NE(leaf, nullptr);
  leaf->StartCoroutine(leaf->OpenCoro());
  t.StepSeconds(2);
  EXPECT_EQ(heard, 1);
  EXPECT_FLOAT_EQ(radius, 7.0f);
  EXPECT_LT(Flat(where, Vec3(8, 0, 5.5f)), 1.0f);
}

TEST(HardModeTest, TheCountdownIsShorterByTheHousesFactor) {
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  // Level 0: 120 s × 0.8.
  EXPECT_EQ(ravo_games::UIManager::Instance()->TimerTxt->text, "01:36");
}

}  // namespace
