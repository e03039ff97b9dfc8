// Rigid bodies under gravity, kinematic bodies, time scale, and the hinge
// motor of a lidded box.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "physics_scene.h"
#include "tests/support/test_run.h"

namespace {

using engine::Physics;
using engine::Vec3;
using physics_test::Body;
using physics_test::Box;

class BodiesTest : public ::testing::Test {
 protected:
  keyhouse_test::TestRun t;
};

TEST_F(BodiesTest, KinematicBodyIgnoresGravityWhileADynamicOneFallsAndLands) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto* dynamicBox = Box("Falling", {-2, 3, 0}, {1, 1, 1});
  auto* kinematicBox = Box("Held", {2, 3, 0}, {1, 1, 1});
  auto* noGravity = Box("Floating", {5, 3, 0}, {1, 1, 1});
  Body(dynamicBox, false);
  Body(kinematicBox, true);
  Body(noGravity, false, false);
  t.StepSeconds(0.5);
  // Half a second of free fall is about 1.2 m.
  EXPECT_LT(dynamicBox->transform()->position().y, 2.0f);
  EXPECT_GT(dynamicBox->transform()->position().y, 1.5f);
  EXPECT_FLOAT_EQ(kinematicBox->transform()->position().y, 3.0f);
  EXPECT_FLOAT_EQ(noGravity->transform()->position().y, 3.0f);
  EXPECT_NEAR(dynamicBox->GetComponent<engine::Rigidbody>()->velocity().y, -4.9f, 0.3f);
  EXPECT_EQ(kinematicBox->GetComponent<engine::Rigidbody>()->velocity(), Vec3(0, 0, 0));
  t.StepSeconds(2.5);
  // Resting on the floor (its bottom at 0).
  EXPECT_NEAR(dynamicBox->transform()->position().y, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(kinematicBox->transform()->position().y, 3.0f);
  // Switching kinematic off lets it fall too; a frozen body keeps its pose.
  kinematicBox->GetComponent<engine::Rigidbody>()->setIsKinematic(false);
  t.StepSeconds(3);
  EXPECT_NEAR(kinematicBox->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(BodiesTest, CodeMovingABodyMovesItAndASteppedBodyWritesItsTransformBack) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = Body(crate, false);
  rb->setFreezeRotation(true);
  t.Step(30);
  // Set straight on the transform, as the player's walking does.
  crate->transform()->setPosition({10, 2, 0});
  t.Step(90);
  EXPECT_NEAR(crate->transform()->position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  // A stair step lifts a kinematic body by its position.
  rb->setIsKinematic(true);
  rb->setPosition(rb->position() + Vec3(0, 0.085f, 0));
  t.Step(30);
  EXPECT_NEAR(crate->transform()->position().y, 0.585f, 0.05f);
  EXPECT_NEAR(rb->position().y, crate->transform()->position().y, 1e-6f);
}

TEST_F(BodiesTest, TimeScaleZeroFreezesBodiesAndSteps) {
  auto* ball = Box("Ball", {0, 10, 0}, {1, 1, 1});
  Body(ball, false);
  t.Step(10);
  const float y = ball->transform()->position().y;
  const auto steps = Physics::StepCount();
  EXPECT_GT(steps, 0);
  engine::Time::setTimeScale(0);
  t.Step(60);
  EXPECT_EQ(Physics::StepCount(), steps);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
  engine::Time::setTimeScale(1);
  t.Step(5);
  EXPECT_LT(ball->transform()->position().y, y);
  // 50 steps a second of scaled time: 120 frames of 1/60 s at scale 0.5 is one second.
  const auto before = Physics::StepCount();
  engine::Time::setTimeScale(0.5f);
  t.Step(120);
  EXPECT_NEAR(static_cast<double>(Physics::StepCount() - before), 50.0, 1.0);
}

// A box whose lid turns about its back edge: the lid object sits on the hinge
// line and its collider reaches forward from it, so gravity pulls it shut.
class LidTest : public BodiesTest {
 protected:
  void SetUp() override {
    Box("Base", {0, 0.25f, 0}, {1, 0.5f, 1});  // top at y 0.5
    lid = engine::GameObject::Create("Lid");
    lid->transform()->setPosition({0, 0.55f, -0.5f});  // the back edge, just above the base
    auto* shape = lid->AddComponent<engine::BoxCollider>();
    shape->setSize({1, 0.1f, 1});
    shape->setCenter({0, 0, 0.5f});
    body = lid->AddComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    hinge = lid->AddComponent<engine::HingeJoint>();
    hinge->setAxis({1, 0, 0});
    // Turning about +x by a negative angle lifts the front edge (+z) up.
    hinge->setMotor({-120.0f, 50.0f});
    hinge->setUseLimits(true);
    hinge->setLimits({-75.0f, 0.0f});  // short of upright, so it can fall back
  }
  /// Degrees the front edge has risen about the hinge.
  float Opening() const {
    const Vec3 f = lid->transform()->forward();
    return std::atan2(f.y, f.z) * engine::Rad2Deg;
  }
  engine::GameObject* lid = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::HingeJoint* hinge = nullptr;
};

TEST_F(LidTest, MotorOpensTheLidAndGravityClosesItWhenTheMotorIsOff) {
  t.Step(10);
  EXPECT_NEAR(Opening(), 0.0f, 0.5f);
  // Open: dynamic without gravity, motor on, then frozen where it got to.
  body->setIsKinematic(false);
  body->setUseGravity(false);
  hinge->setUseMotor(true);
  t.StepSeconds(0.775);
  body->setIsKinematic(true);
  const float opened = Opening();
  EXPECT_GT(opened, 60.0f);
  EXPECT_LE(opened, 76.0f);
  EXPECT_NEAR(hinge->angle(), -opened, 2.0f);
  // The hinge line stays put while it turns.
  EXPECT_NEAR(lid->transform()->position().z, -0.5f, 0.02f);
  EXPECT_NEAR(lid->transform()->position().y, 0.55f, 0.02f);
  t.Step(30);
  EXPECT_NEAR(Opening(), opened, 0.5f);  // frozen
  // Close: gravity on, motor off.
  body->setIsKinematic(false);
  body->setUseGravity(true);
  hinge->setUseMotor(false);
  t.StepSeconds(1.0);
  EXPECT_LT(Opening(), 5.0f);
  EXPECT_GT(Opening(), -2.0f);  // held by the limit and the base, not through it
}

}  // namespace

namespace {

TEST_F(BodiesTest, HingeToAConnectedBodyTurnsAboutItsAnchorAndFollowsThatBody) {
  // A cabinet door hinged on a kinematic cabinet: the motor swings it about the
  // vertical edge; when the cabinet is moved, the door goes with it.
  auto* cabinet = Box("Cabinet", {0, 1, 0}, {1, 2, 1});
  Body(cabinet, true);
  auto* leaf = Box("Leaf", {0.5f, 1, 0.55f}, {1, 2, 0.05f});  // in front, hinge at x 1
  auto* rb = Body(leaf, false, false);
  auto* hinge = leaf->AddComponent<engine::HingeJoint>();
  hinge->setConnectedBody(cabinet->GetComponent<engine::Rigidbody>());
  hinge->setAnchor({0.5f, 0, 0});
  hinge->setAxis({0, 1, 0});
  hinge->setMotor({90.0f, 20.0f});
  hinge->setUseMotor(true);
  t.StepSeconds(0.5);
  EXPECT_GT(hinge->angle(), 20.0f);
  EXPECT_GT(leaf->transform()->eulerAngles().y, 20.0f);
  EXPECT_LT(leaf->transform()->eulerAngles().y, 90.0f);
  // The hinge edge keeps its place.
  const Vec3 edge = leaf->transform()->TransformPoint({0.5f, 0, 0});
  EXPECT_NEAR(edge.x, 1.0f, 0.02f);
  EXPECT_NEAR(edge.z, 0.55f, 0.02f);
  hinge->setUseMotor(false);
  rb->setAngularVelocity({0, 0, 0});
  cabinet->transform()->setPosition({0, 1, 3});
  t.StepSeconds(1.0);
  EXPECT_NEAR(leaf->transform()->TransformPoint({0.5f, 0, 0}).z, 3.55f, 0.05f);
}

}  // namespace
