// Turning with the right stick: yaw, pitch and its limit, the speed curve and
// the look sensitivity.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/preferences.h"
#include "engine/render/camera.h"
#include "game/level/preference_keys.h"
#include "player_fixture.h"

namespace {

using engine::Vec2;
using engine::Quat;
using engine::Vec3;
using keyhouse_test::PlayerWorld;

float Yaw(const PlayerWorld& w) { return w.player->transform()->eulerAngles().y; }

TEST(Turning, FullRightStickYawsAHundredDegreesASecond) {
  PlayerWorld w;
  w.Settle();
  w.Hold(w.controls.turn, Vec2(1, 0));
  // Read after Hold, so the frames of pressing and pushing do not count: 30 frames of 100/60
  // degrees make 50.
  const float from = Yaw(w);
  w.t.StepSeconds(0.5);
  EXPECT_NEAR(Yaw(w) - from, 50.0f, 0.1f);
  EXPECT_NEAR(w.cc->rotY, 0.0f, 1e-5f);
  EXPECT_NEAR(w.cc->rotX, 100.0f / 60.0f, 1e-4f) << "the yaw of the latest frame";
}

TEST(Turning, UpStickPitchesAHundredDegreesASecondUntilEightyDegrees) {
  PlayerWorld w;
  w.Settle();
  w.Hold(w.controls.turn, Vec2(0, 1));
  const float from = w.cc->rotY;
  w.t.StepSeconds(0.5);
  // Looking up lowers rotY, hence the negative sign.
  EXPECT_NEAR(w.cc->rotY - from, -50.0f, 0.1f);
  w.t.StepSeconds(1.5);  // 2 s in all: unbounded it would be -200
  EXPECT_FLOAT_EQ(w.cc->rotY, -ravo_games::CharacterController::kMaxPitch);
  const Quat camera = engine::Camera::main()->transform()->localRotation();
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::fabs(glm::dot(camera, engine::QuatFromEuler(Vec3(-80, 0, 0)))), 1.0f, 1e-5f);
  EXPECT_NEAR(Yaw(w), 0.0f, 1e-3f);
  w.input.PointerMove(PlayerWorld::Centre(w.controls.turn) + Vec2(0, -1) * PlayerWorld::Radius(w.controls.turn));
  w.t.Step(30);
  // 30 frames add 50 degrees to -80 and give -30. Had the pitch run on to -200 behind the limit,
  // the view would still be stuck at the top.
  EXPECT_NEAR(w.cc->rotY, -30.0f, 0.1f) << "down-stick turns back at once";
  w.t.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(w.cc->rotY, ravo_games::CharacterController::kMaxPitch);
}

TEST(Turning, AFlatZeroCurvePitchesWithoutYaw) {
  PlayerWorld w;
  // (0.6, 0.8) has length 1, so the stick is at its rim with both a sideways and an upward part;
  // the zero passed to RotateX must cancel the yaw alone.
  w.Hold(w.controls.turn, Vec2(0.6f, 0.8f));
  const Quat before = w.player->transform()->rotation();
  const float pitch = w.cc->rotY;
  w.cc->RotateX(5.0f, 0.0f);
  EXPECT_LT(w.cc->rotY, pitch);
  EXPECT_EQ(w.cc->rotX, 0.0f);
  EXPECT_EQ(w.player->transform()->rotation(), before);
}

TEST(Turning, StandingStillBothWishesRaiseBothParametersInOneFrame) {
  PlayerWorld w;
  w.Settle();
  ASSERT_EQ(w.animator->currentStateName(), "Idle");
  // Both inputs arrive before the same frame, so neither wish gets a head start.
  w.input.PointerDown(PlayerWorld::Centre(w.controls.turn));
  w.input.KeyDown(engine::KeyCode::W);
  w.t.Step();
  EXPECT_TRUE(w.animator->GetBool("Move"));
  EXPECT_TRUE(w.animator->GetBool("Rotate"));
  // The parameters rise in one frame and the state is checked after the next: the animator must be
  // in the combined state by then, not in Move or Rotate.
  w.t.Step();
  EXPECT_EQ(w.animator->currentStateName(), "MoveRotate");
}

TEST(Turning, WalkingWhileTurningDoesBoth) {
  PlayerWorld w;
  w.Settle();
  w.Hold(w.controls.turn, Vec2(1, 0));
  w.input.KeyDown(engine::KeyCode::W);  // the walking stick, pushed by its key
  w.t.StepSeconds(1.0);
  EXPECT_EQ(w.animator->currentStateName(), "MoveRotate");
  // The path bends as the body turns, so the straight distance from the origin is tested instead
  // of z.
  EXPECT_GT(glm::length(w.Position()), 0.5f);
  EXPECT_GT(Yaw(w), 80.0f);
}

TEST(Turning, TheLookSensitivityScalesBothRatesAndABadValueFallsBack) {
  struct Case {
    int stored;
    float degreesInAQuarterSecond;
    bool logged;
  };
  // The stored number is a percentage of 100 degrees a second: 200 gives 50 degrees in 0.25 s and
  // 25 gives 6.25. 999 is out of range, so it turns like 100 and is logged.
  for (const Case& c : {Case{100, 25.0f, false}, Case{200, 50.0f, false}, Case{25, 6.25f, false},
                        Case{999, 25.0f, true}}) {
    // The value is stored before the player is built, so it is in place whenever the player comes
    // to read it.
    PlayerWorld w(true, [&] { engine::PlayerPrefs::SetInt(ravo_games::kLookSensitivityKey, c.stored); });
    w.Settle();
    EXPECT_EQ(w.t.Logged("Setting lookSensitivity = 999 is outside 25..300; using 100"), c.logged) << c.stored;
    w.Hold(w.controls.turn, Vec2(1, 0));
    float from = Yaw(w);
    w.t.StepSeconds(0.25);
    EXPECT_NEAR(Yaw(w) - from, c.degreesInAQuarterSecond, 0.05f) << c.stored;
    w.input.PointerMove(PlayerWorld::Centre(w.controls.turn) + Vec2(0, 1) * PlayerWorld::Radius(w.controls.turn));
    w.t.Step();
    // Read one frame after the finger moves from right to up. Even at 200 the pitch reaches only
    // about 53 degrees, so the limit of 80 does not distort the measurement.
    from = w.cc->rotY;
    w.t.StepSeconds(0.25);
    EXPECT_NEAR(from - w.cc->rotY, c.degreesInAQuarterSecond, 0.05f) << c.stored;
  }
}

}  // namespace
