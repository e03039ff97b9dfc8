// Walking into a step tagged "Stair".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/player/climb_stairs.h"
#include "game/player/player_animation.h"
#include "player_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using keyhouse_test::PlayerWorld;

TEST(Stairs, AStairAheadIsLoggedAndLiftsTheBodyOnceByOneStep) {
  // The block is 1 m deep around z = 2, so its riser stands at z = 1.5. Its top at 0.3 m puts it
  // in the way of the ray at 0.18 m.
  PlayerWorld w;
  // Its riser rises above the lowest front ray (0.18 m over the feet).
  keyhouse_test::Block("Step 1", Vec3(0, 0.15f, 2.0f), Vec3(2, 0.3f, 1))->setTag("Stair");
  w.Settle();
  w.Hold(w.controls.walk, Vec2(0, 1));
  // The limit of 240 frames is 4 s of walking; if no request comes by then, the assertion after
  // the loop ends the test.
  int frames = 0;
  while (!w.cc->ClimbStairs && frames++ < 240) w.t.Step();
  ASSERT_TRUE(w.cc->ClimbStairs);
  EXPECT_TRUE(w.animator->GetBool("ClimbStair"));
  EXPECT_EQ(w.t.Count("Step 1"), 1);
  // The body's box reaches 0.25 m ahead of its centre, so this is the free space between its front
  // face and the riser.
  const float gap = 1.5f - (w.Position().z + 0.25f);
  EXPECT_LE(gap, ravo_games::kBlockDistance + 1e-4f) << "stopped in front of it";
  // The height before the climb, against which both later frames are measured.
  const float y = w.body->position().y;

  w.t.Step();  // the climbing state begins: the body stops falling
  EXPECT_EQ(w.animator->currentStateName(), "ClimbStair");
  EXPECT_TRUE(w.body->isKinematic());
  w.t.Step();  // and lifts once
  EXPECT_NEAR(w.body->position().y - y, ravo_games::ClimbStairs::kStep, 1e-4f);
  // The frame that lifts also clears the request and the animator's parameter. Were either left
  // set, the climbing state could go on and lift again.
  EXPECT_FALSE(w.cc->ClimbStairs);
  EXPECT_FALSE(w.animator->GetBool("ClimbStair"));
  w.t.Step();
  EXPECT_NEAR(w.body->position().y - y, ravo_games::ClimbStairs::kStep, 1e-4f) << "no second lift";
  EXPECT_NE(w.animator->currentStateName(), "ClimbStair");
  EXPECT_FALSE(w.body->isKinematic());
}

TEST(Stairs, AWallAtHeadHeightBlocksWithoutAStairRequest) {
  PlayerWorld w;
  keyhouse_test::Block("Step 1", Vec3(0, 0.15f, 2.0f), Vec3(2, 0.3f, 1))->setTag("Stair");
  // The beam spans 1.65 to 1.85 m and its face is at z = 1.5, flush with the riser. Of the front
  // spheres only the top one, at 1.8 m, is at its height; the next stands at 1.62 m.
  keyhouse_test::Block("Beam", Vec3(0, 1.75f, 1.6f), Vec3(2, 0.2f, 0.2f));
  w.Settle();
  w.Hold(w.controls.walk, Vec2(0, 1));
  w.t.Step(180);
  EXPECT_FALSE(w.cc->ClimbStairs);
  EXPECT_EQ(w.t.Count("Step 1"), 0);
  EXPECT_LT(w.Position().z, 1.5f - 0.25f);
}

TEST(Stairs, DoorMatsAndOtherTriggersDoNotStopTheWalk) {
  PlayerWorld w;
  // The mat covers the body's full height, so a front check that counted triggers would stop the
  // walk near z = 1.45.
  auto* mat = keyhouse_test::Block("Door Mat", Vec3(0, 0.9f, 1.5f), Vec3(2, 1.8f, 0.1f));
  mat->setTag("Door_Trigger");
  mat->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  w.Settle();
  w.Hold(w.controls.walk, Vec2(0, 1));
  w.t.StepSeconds(1.5);
  EXPECT_GT(w.Position().z, 2.0f);
}

// A flight of six 0.17 m steps, 0.3 m deep, up to a landing.
TEST(Stairs, AFlightOfStepsIsClimbedToTheLandingWithoutAThrow) {
  PlayerWorld w;
  constexpr float kRise = 0.17f;
  for (int k = 1; k <= 6; ++k) {
    const float top = kRise * static_cast<float>(k);
    // Each block stands on the floor and is as high as its step. The first spans z 2.0 to 2.3 and
    // the sixth 3.5 to 3.8, where the landing begins.
    keyhouse_test::Block("Step " + std::to_string(k), Vec3(0, top / 2, 2.15f + 0.3f * static_cast<float>(k - 1)),
                         Vec3(2, top, 0.3f))
        ->setTag("Stair");
  }
  const float landing = 6 * kRise;
  keyhouse_test::Block("Landing", Vec3(0, landing / 2, 5.3f), Vec3(2, landing, 3))->setTag("Stair");
  w.Settle();
  w.Hold(w.controls.walk, Vec2(0, 1));
  float highest = 0;
  for (int i = 0; i < 300 && w.Position().z < 4.5f; ++i) {
    w.t.Step();
    highest = std::max(highest, w.Position().y);
  }
  EXPECT_GT(w.Position().z, 4.5f) << "on the landing within 5 s";
  EXPECT_NEAR(w.Position().y, landing, 0.02f);
  // The margin of 0.1 m is less than one rise of 0.17 m, so a hop of a whole step above the
  // landing fails.
  EXPECT_LT(highest, landing + 0.1f) << "a lift leaves the body no upward speed";
}

}  // namespace
