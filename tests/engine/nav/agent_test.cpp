// Navigation agents on a mesh baked at scene load: walking round walls,
// stopping, unreachable points, scenes without ground, and what the bake takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/nav_agent.h"
#include "tests/support/static_box.h"
#include "tests/support/test_run.h"

namespace {

using engine::NavMeshAgent;
using engine::Vec3;

using keyhouse_test::NavAgentAt;
using keyhouse_test::StaticBox;

engine::GameObject* Floor(Vec3 center, Vec3 size) { return StaticBox("Floor", center - Vec3(0, 0.5f, 0), {size.x, 1, size.z}); }

// The scene's agent; a scene without one is a broken test.
NavMeshAgent* FindAgent() {
  auto* o = engine::GameObject::Find("Enemy");
  auto* a = o ? o->GetComponent<NavMeshAgent>() : nullptr;
  if (!a) throw std::runtime_error("the scene has no agent named Enemy");
  return a;
}

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

class AgentTest : public ::testing::Test {
 protected:
  void Load(std::function<void()> build) {
    t.run().RegisterScene(1, "Walls", std::move(build));
    ASSERT_TRUE(t.run().LoadSceneNow(1));
  }
  NavMeshAgent* Find() { return FindAgent(); }
  keyhouse_test::TestRun t;
};

TEST_F(AgentTest, WalksAroundAWallToItsDestinationAndHaltsWhenStopped) {
  // A wall across the room with a gap only at its +x end (x 6..10).
  Load([] {
    Floor({0, 0, 0}, {20, 1, 20});
    StaticBox("Wall", {-2, 1, 0}, {16, 2, 0.4f});
    NavAgentAt({0, 0, -5});
  });
  NavMeshAgent* agent = Find();
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);
  const Vec3 goal{0, 0, 5};
  ASSERT_TRUE(agent->SetDestination(goal));

  // Walk a while, then stop: the agent halts where it is at once.
  float widest = 0;
  for (int i = 0; i < 90; ++i) {
    t.Step();
    widest = std::max(widest, agent->transform()->position().x);
  }
  agent->setIsStopped(true);
  const Vec3 stoppedAt = agent->transform()->position();
  t.Step(60);
  EXPECT_LT(Flat(agent->transform()->position(), stoppedAt), 0.01f);
  EXPECT_EQ(agent->destination(), goal);

  // Walking on, it never passes through the wall and arrives.
  agent->setIsStopped(false);
  for (int i = 0; i < 600; ++i) {
    t.Step();
    const Vec3 p = agent->transform()->position();
    widest = std::max(widest, p.x);
    if (std::fabs(p.z) < 0.2f) {
      EXPECT_GT(p.x, 6.0f) << "went through the wall at frame " << i;
    }
  }
  EXPECT_GT(widest, 6.0f);
  EXPECT_LT(Flat(agent->transform()->position(), goal), 0.3f);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
  // Arrived, it has slowed to a stand.
  EXPECT_LT(Flat(agent->velocity(), Vec3(0)), 0.5f);
}

TEST_F(AgentTest, ClimbsTheStairsToTheUpperFloor) {
  Load([] {
    Floor({0, 0, 0}, {12, 1, 12});
    StaticBox("Upper", {0, 2.9f, 3}, {12, 0.2f, 6});  // z 0..6, walked on at y 3
    for (int i = 0; i < 17; ++i) {               // 17 steps of 0.176 m up to z 0
      const float h = static_cast<float>(i + 1) * 3.0f / 17.0f;
      StaticBox("Step", {-4, h / 2, -4.25f + static_cast<float>(i) * 0.25f + 0.125f}, {2, h, 0.25f});
    }
    NavAgentAt({3, 0, -4});
  });
  NavMeshAgent* agent = Find();
  agent->SetDestination({3, 3, 3});
  t.StepSeconds(12);
  const Vec3 p = agent->transform()->position();
  EXPECT_NEAR(p.y, 3.0f, 0.15f);
  EXPECT_LT(Flat(p, {3, 0, 3}), 0.3f);
}

TEST_F(AgentTest, SpeedStoppingDistanceAndTimeScaleLimitTheWalk) {
  Load([] {
    Floor({0, 0, 0}, {30, 1, 30});
    NavAgentAt({-10, 0, 0});
  });
  NavMeshAgent* agent = Find();
  agent->setSpeed(2.0f);
  agent->setStoppingDistance(3.0f);
  agent->SetDestination({10, 0, 0});
  t.StepSeconds(1.0);
  const float afterOne = agent->transform()->position().x;
  EXPECT_LE(afterOne, -10.0f + 2.0f + 0.05f);  // never faster than its speed
  EXPECT_GT(afterOne, -10.0f + 1.0f);           // and accelerating to it
  // Paused game: the agent stands.
  engine::Time::setTimeScale(0);
  t.Step(60);
  EXPECT_FLOAT_EQ(agent->transform()->position().x, afterOne);
  engine::Time::setTimeScale(1);
  t.StepSeconds(15);
  EXPECT_NEAR(agent->transform()->position().x, 7.0f, 0.6f);  // 3 m short
  EXPECT_NEAR(agent->remainingDistance(), 3.0f, 0.6f);
  // It faces the way it walked (+x is a yaw of 90 degrees).
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 2.0f);
}

TEST_F(AgentTest, UnreachableDestinationSendsItToTheNearestReachablePoint) {
  // Two floors 6 m apart: nothing joins them.
  Load([] {
    Floor({0, 0, 0}, {10, 1, 10});
    Floor({16, 0, 0}, {10, 1, 10});
    NavAgentAt({0, 0, 0});
  });
  NavMeshAgent* agent = Find();
  EXPECT_TRUE(agent->SetDestination({16, 0, 2}));
  t.StepSeconds(8);
  const Vec3 p = agent->transform()->position();
  // The edge of its own floor (x 5 less the clearance), as close as it gets.
  EXPECT_GT(p.x, 4.3f);
  EXPECT_LT(p.x, 5.0f);
  EXPECT_NEAR(p.z, 2.0f, 0.5f);
  t.StepSeconds(2);
  EXPECT_LT(Flat(agent->transform()->position(), p), 0.05f);  // and stays there
  // A point far off the mesh works the same way.
  EXPECT_TRUE(agent->SetDestination({0, 40, -200}));
  t.StepSeconds(6);
  EXPECT_LT(agent->transform()->position().z, -4.3f);
}

TEST_F(AgentTest, SceneWithoutWalkableGroundLogsOneLineAndTheAgentStandsStill) {
  Load([] {
    auto* volume = StaticBox("Volume", {0, -0.5f, 0}, {10, 1, 10});
    volume->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    NavAgentAt({1, 2, 3});
  });
  const std::string line = "NavMesh: scene \"Walls\" has no walkable geometry; its agents stand still.";
  EXPECT_EQ(t.Count(line), 1);
  NavMeshAgent* agent = Find();
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->SetDestination({5, 2, 3});
  t.StepSeconds(2);
  EXPECT_EQ(agent->transform()->position(), Vec3(1, 2, 3));
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_EQ(t.Count(line), 1);
  // A scene without agents (a menu) needs no mesh and says nothing.
  t.run().RegisterScene(2, "Menu", [] {});
  ASSERT_TRUE(t.run().LoadSceneNow(2));
  EXPECT_EQ(t.Lines().size(), 1u);
}

TEST(NavBakeTest, BakeLeavesOutBodiesTriggersAndOptedOutObjects) {
  // Three blocks across a corridor; only the static one walls it off.
  auto corridor = [](const std::string& blocker) {
    return [blocker] {
      Floor({0, 0, 0}, {4, 1, 20});
      StaticBox("Left", {-2.5f, 1, 0}, {1, 2, 20});
      auto* b = StaticBox("Blocker", {0, 1, 0}, {4, 2, 0.5f});
      if (blocker == "door") b->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
      if (blocker == "trigger") b->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
      if (blocker == "modifier") b->AddComponent<engine::NavMeshModifier>();
      NavAgentAt({0, 0, -5});
    };
  };
  struct Case {
    const char* blocker;
    bool passes;
  };
  for (const Case& c : {Case{"door", true}, Case{"trigger", true}, Case{"modifier", true}, Case{"wall", false}}) {
    keyhouse_test::TestRun run;
    run.run().RegisterScene(1, "Corridor", corridor(c.blocker));
    ASSERT_TRUE(run.run().LoadSceneNow(1));
    auto* agent = FindAgent();
    agent->SetDestination({0, 0, 5});
    run.StepSeconds(6);
    EXPECT_EQ(agent->transform()->position().z > 4.0f, c.passes) << c.blocker;
  }
}

TEST_F(AgentTest, MovingTheObjectInCodeWarpsTheAgent) {
  Load([] {
    Floor({0, 0, 0}, {20, 1, 20});
    NavAgentAt({0, 0, 0});
  });
  NavMeshAgent* agent = Find();
  agent->transform()->setPosition({6, 0, 6});
  t.Step(2);
  EXPECT_LT(Flat(agent->transform()->position(), {6, 0, 6}), 0.05f);
  EXPECT_TRUE(agent->Warp({-6, 3, -6}));  // onto the floor below that point
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);
  EXPECT_LT(Flat(agent->transform()->position(), {-6, 0, -6}), 0.05f);
}

TEST_F(AgentTest, AnAgentMadeByCodeAfterTheLoadBakesTheSceneAndStandsOnItsBaseOffset) {
  Floor({0, 0, 0}, {10, 1, 10});
  auto* o = engine::GameObject::Create("Guard");
  o->transform()->setPosition({2, 1.5f, 2});
  auto* agent = o->AddComponent<NavMeshAgent>();  // outside any scene build
  EXPECT_FALSE(agent->isOnNavMesh());
  t.Step();  // bakes before its first move
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(engine::NavMesh::PolygonCount(), 0);
  agent->setBaseOffset(1.0f);
  agent->Warp({2, 1.0f, 2});
  EXPECT_NEAR(o->transform()->position().y, 1.0f, 0.15f);
  agent->SetDestination({-2, 0, -2});
  t.StepSeconds(5);
  EXPECT_NEAR(o->transform()->position().y, 1.0f, 0.15f);  // walks with its pivot a metre up
  EXPECT_LT(Flat(o->transform()->position(), {-2, 0, -2}), 0.3f);
}

}  // namespace

namespace {

TEST(NavPathTest, APathRunsRoundAWallThroughItsGapAndAWalledOffPointHasNone) {
  keyhouse_test::TestRun t;
  t.run().RegisterScene(1, "Walls", [] {
    Floor({0, 0, 0}, {20, 1, 20});
    StaticBox("Wall", {-2, 1, 0}, {16, 2, 0.4f});  // gap at x 6..10
    Floor({30, 0, 0}, {4, 1, 4});              // an island
  });
  ASSERT_TRUE(t.run().LoadSceneNow(1));
  ASSERT_TRUE(engine::NavMesh::Bake());
  std::vector<Vec3> corners;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(Flat(corners.front(), {0, 0, -5}), 0.2f);
  EXPECT_LT(Flat(corners.back(), {0, 0, 5}), 0.2f);
  // Round the wall's end: some corner lies in the gap.
  EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const Vec3& c) { return c.x > 5.5f && std::abs(c.z) < 1.0f; }));
  EXPECT_FALSE(engine::NavMesh::CalculatePath({0, 0, -5}, {30, 0, 0}, corners)) << "the island is out of reach";
}

}  // namespace
