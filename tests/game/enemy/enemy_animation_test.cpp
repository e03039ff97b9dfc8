// The enemy's animation: it stands while its agent stands, walks while the
// agent walks (the body bobbing from its feet, the arms swinging), and strikes
// once "Hit" is set, whatever it was doing.

#include "game/enemy/enemy_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemy_fixture.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;

TEST(EnemyAnimationTest, StandsWalksWithTheAgentAndStrikesOnHit) {
  keyhouse_test::TestRun t;
  enemy_test::EnemyScene scene(t);
  scene.playerAt = {0, 0, -12};  // behind the enemy, out of view
  scene.Launch();
  t.StepSeconds(0.5);
  engine::Animator* animator = scene.enemyAnimator();
  EXPECT_TRUE(animator->IsInState("Idle"));

  engine::Transform* body = scene.ai()->transform()->Find("Body");
  engine::Transform* arm = scene.ai()->transform()->Find("Body/Arm L");
  scene.TimeOut();
  float lowest = 1, highest = -1, widestSwing = 0;
  for (int i = 0; i < 90; ++i) {
    t.Step();
    lowest = std::min(lowest, body->position().y);
    highest = std::max(highest, body->position().y);
    const float pitch = arm->localEulerAngles().x;
    widestSwing = std::max(widestSwing, std::min(pitch, 360 - pitch));
  }
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_GT(lowest, -0.05f) << "the body sank into the floor";
  EXPECT_LT(highest, 0.15f) << "the body floats";
  EXPECT_GT(widestSwing, 10.0f);

  scene.ai()->Stop();
  t.StepSeconds(0.3);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_NEAR(body->position().y, 0.0f, 0.06f);

  animator->SetBool("Hit", true);
  t.Step(2);
  EXPECT_TRUE(animator->IsInState("Hit"));
  t.StepSeconds(1);
  EXPECT_TRUE(animator->IsInState("Hit")) << "the strike holds";
}

}  // namespace
