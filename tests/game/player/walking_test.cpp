// Walking with the stick: speed, direction, walls, the forward threshold,
// footsteps and frame-rate independence.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/player/move.h"
#include "game/player/player_animation.h"
#include "player_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using keyhouse_test::PlayerWorld;

TEST(Walking, FullForwardWalksAtTheWalkSpeedAndAReleasedStickStandsStill) {
  PlayerWorld w;
  w.Settle();
  w.Hold(w.controls.walk, Vec2(0, 1));
  // Measured from the end of Hold, when the stick is already at full deflection. 60 frames are one
  // second, so the distance equals the speed.
  const float z0 = w.Position().z;
  w.t.Step(60);
  EXPECT_NEAR(w.Position().z - z0, ravo_games::kWalkSpeed, 0.01f);
  EXPECT_NEAR(w.Position().x, 0.0f, 1e-3f);
  w.Release(w.controls.walk);
  const Vec3 stop = w.Position();
  w.t.Step(60);
  EXPECT_NEAR(glm::length(w.Position() - stop), 0.0f, 1e-3f);
}

TEST(Walking, ANegativeStickWalksBackwardsAlongTheBodysOwnAxis) {
  PlayerWorld w;
  w.player->transform()->setEulerAngles(Vec3(0, 90, 0));  // facing +x
  w.Settle();
  const Vec3 start = w.Position();
  w.Hold(w.controls.walk, Vec2(0, -0.5f));
  w.t.Step(60);
  const Vec3 moved = w.Position() - start;
  // Facing +x, backwards is -x. A walk along the world's axes would show up in z instead.
  EXPECT_LT(moved.x, -0.4f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

// A wall 3 m ahead of the player.
class WalkingToAWall : public ::testing::Test {
 protected:
  WalkingToAWall() {
    // The wall is 0.2 m thick around z = 3.1, so its near face is at z = 3.0, the number Gap()
    // measures from.
    keyhouse_test::Block("Wall", Vec3(0, 1.5f, 3.1f), Vec3(4, 3, 0.2f));
    w.Settle();
  }
  // Free space between the wall and the front of the body's box, which is half its depth ahead of
  // the centre.
  float Gap() const { return 3.0f - (w.Position().z + scenes::PlayerPrefab::kDepth / 2); }
  PlayerWorld w;
};

TEST_F(WalkingToAWall, TheBodyStopsWithinBlockDistanceAndBacksOffAtOnce) {
  w.Hold(w.controls.walk, Vec2(0, 1));
  w.t.Step(180);
  const float gap = Gap();
  EXPECT_GT(gap, 0.0f);
  EXPECT_LE(gap, ravo_games::kBlockDistance + 1e-4f);
  // One frame covers kWalkSpeed / 60. A body that stops in the first frame within kBlockDistance
  // can have overshot that distance by no more than this.
  EXPECT_GT(gap, ravo_games::kBlockDistance - ravo_games::kWalkSpeed / 60 - 1e-3f) << "stopped in the first frame";
  w.t.Step(30);
  EXPECT_NEAR(Gap(), gap, 1e-4f) << "no creeping or jitter while held against the wall";

  // The finger stays down and is pulled to the bottom of the stick. The block must hold for
  // forward sticks only, or the body could not leave the wall.
  w.input.PointerMove(PlayerWorld::Centre(w.controls.walk) + Vec2(0, -1) * PlayerWorld::Radius(w.controls.walk));
  w.t.Step();
  EXPECT_GT(Gap(), gap + 0.02f);
}

TEST_F(WalkingToAWall, TheFrontCheckRunsFromAForwardStickOf0_001) {
  w.Hold(w.controls.walk, Vec2(0, 1));
  w.t.Step(180);
  const float blocked = Gap();
  // A stick of exactly 0.001: a pad of radius 1000 px pushed 1 px, no dead zone.
  GameJoystick* stick = w.controls.walk;
  // The stick is let go before its pad is resized, so no press carries over from the old geometry.
  w.Release(stick);
  stick->deadZone = 0;
  stick->rectTransform()->Place(Vec2(0, 0), Vec2(0, 0), Vec2(2000, 2000));
  const Vec2 c = PlayerWorld::Centre(stick);
  ASSERT_FLOAT_EQ(PlayerWorld::Radius(stick), 1000.0f);
  struct Case {
    float pixels;
    bool checked;
  };
  // 1 px of 1000 gives 0.001, which meets the threshold; 0.999 px gives 0.000999, which does not.
  // The blocked case runs first because the other one moves the body nearer to the wall.
  for (const Case& k : {Case{1.0f, true}, Case{0.999f, false}}) {
    w.input.PointerDown(c);
    w.t.Step();
    w.input.PointerMove(c + Vec2(0, k.pixels));
    w.t.Step();
    // Confirms that the stick's float value really falls on the intended side of the threshold
    // before the movement is judged.
    ASSERT_EQ(stick->Vertical() >= ravo_games::Move::kForwardThreshold, k.checked);
    const float before = Gap();
    // Half a second at a thousandth of the walk speed is a tiny distance, which is why the blocked
    // case is held to 1e-6.
    w.t.Step(30);
    if (k.checked)
      EXPECT_NEAR(Gap(), before, 1e-6f) << "blocked";
    else
      EXPECT_LT(Gap(), before) << "moves on without the check";
    w.Release(stick);
  }
  EXPECT_LE(blocked, ravo_games::kBlockDistance);
}

TEST(Walking, ReleasingTheStickSilencesTheFootstepsInTheFirstFrame) {
  PlayerWorld w;
  w.Settle();
  w.Hold(w.controls.walk, Vec2(0, 1));
  w.t.StepSeconds(1.0);
  ASSERT_TRUE(w.sound->Moving);
  ASSERT_GE(w.Footsteps(), 3);  // one at once, two at 0.75 s
  w.input.PointerUp(PlayerWorld::Centre(w.controls.walk));
  w.t.Step();
  ASSERT_FALSE(w.cc->Move);
  EXPECT_FALSE(w.sound->Moving);
  EXPECT_FALSE(w.animator->GetBool("Move"));
  const int heard = w.Footsteps();
  // Steps were due at 0.75 s while walking, so two seconds are long enough for a footstep timer
  // left running to be heard.
  w.t.StepSeconds(2.0);
  EXPECT_EQ(w.Footsteps(), heard);
}

// Walks with a full stick at `fps` frames per second and answers the distance
// covered in `seconds` from the first frame the body moved.
float WalkAt(int fps, double seconds) {
  PlayerWorld w;
  const float dt = 1.0f / static_cast<float>(fps);
  // Runs a frame of the length asked for, so the same walk can be played at different rates.
  auto frame = [&] { w.t.run().Frame(dt); };
  for (int i = 0; i < fps / 2; ++i) frame();  // settle
  w.input.PointerDown(PlayerWorld::Centre(w.controls.walk));
  frame();
  w.input.PointerMove(PlayerWorld::Centre(w.controls.walk) + Vec2(0, 1) * PlayerWorld::Radius(w.controls.walk));
  // No frame has run since the push, so this is the position before the stick's deflection can
  // move the body.
  float z = w.Position().z;
  double start = -1;
  float from = 0;
  for (int i = 0; i < fps * 10; ++i) {
    frame();
    if (start < 0 && w.Position().z != z) {
      start = engine::Time::time() - dt;  // the frame began moving the body
      // z still holds the position of the frame before, so the distance of the first moving frame
      // is counted along with its time.
      from = z;
    }
    z = w.Position().z;
    // The small slack keeps rounding in the summed frame times from adding one more frame to the
    // walk.
    if (start >= 0 && engine::Time::time() - start >= seconds - 1e-6) return z - from;
  }
  ADD_FAILURE() << "the body never moved at " << fps << " fps";
  return 0;
}

TEST(Walking, ThirtyAndSixtyFramesASecondWalkTheSameDistance) {
  // Two seconds are 60 frames here and 120 at the higher rate; a speed applied per frame would
  // double the second distance.
  const float at30 = WalkAt(30, 2.0);
  const float at60 = WalkAt(60, 2.0);
  EXPECT_NEAR(at30, 2.0f * ravo_games::kWalkSpeed, 0.01f);
  EXPECT_NEAR(at30, at60, 0.01f);
}

}  // namespace
