// Obstacles closing off the mesh: an agent stops short of a closed gap or goes
// round by another, walks on when the block is lifted, and the way is found
// again once the obstacle is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "tests/support/nav_agent.h"
#include "tests/support/static_box.h"
#include "tests/support/test_run.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::Vec3;

using keyhouse_test::NavAgentAt;
using keyhouse_test::StaticBox;

// Two rooms on either side of a wall along z at x = 0, with a 1 m gap at
// z 0..1 and, when asked, a second one at z 7..8.
void Rooms(bool secondGap) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  StaticBox("Wall", {0, 1.25f, -5}, {0.2f, 2.5f, 10});
  if (secondGap) {
    StaticBox("Wall", {0, 1.25f, 4}, {0.2f, 2.5f, 6});
    StaticBox("Wall", {0, 1.25f, 9}, {0.2f, 2.5f, 2});
  } else {
    StaticBox("Wall", {0, 1.25f, 5.5f}, {0.2f, 2.5f, 9});
  }
}

// A door-like block over the first gap, rotated as a door leaf would be.
NavMeshObstacle* GapBlock() {
  auto* o = engine::GameObject::Create("Gate");
  o->transform()->setPosition({0, 0, 1});
  o->transform()->setEulerAngles({0, 90, 0});  // local +x runs along world -z
  auto* block = o->AddComponent<NavMeshObstacle>();
  block->center = {0.5f, 1.05f, 0};
  block->size = {1, 2.1f, 0.8f};
  return block;
}

class ObstacleTest : public ::testing::Test {
 protected:
  void Load(bool secondGap) {
    t.run().RegisterScene(1, "Rooms", [secondGap] {
      Rooms(secondGap);
      GapBlock();
      NavAgentAt({-4, 0, 0.5f});
    });
    ASSERT_TRUE(t.run().LoadSceneNow(1));
    agent = engine::GameObject::Find("Enemy")->GetComponent<NavMeshAgent>();
    block = engine::GameObject::Find("Gate")->GetComponent<NavMeshObstacle>();
  }
  // Walks for `seconds`; whether it stood in the first gap's door way on the way.
  bool Walk(float seconds) {
    bool inGap = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      t.Step();
      const Vec3 p = agent->transform()->position();
      if (std::abs(p.x) < 0.35f && p.z < 2.0f) inGap = true;
    }
    return inGap;
  }
  keyhouse_test::TestRun t;
  NavMeshAgent* agent = nullptr;
  NavMeshObstacle* block = nullptr;
};

const Vec3 kGoal{4, 0, 0.5f};

TEST_F(ObstacleTest, AClosedGapStopsTheAgentAtTheNearestPointAndLiftingItLetsItOn) {
  Load(false);
  ASSERT_TRUE(block->IsBlocking());
  std::vector<Vec3> way;
  EXPECT_FALSE(engine::NavMesh::CalculatePath({-4, 0, 0.5f}, kGoal, way));
  agent->SetDestination(kGoal);
  EXPECT_FALSE(Walk(6)) << "walked into the closed gap";
  const Vec3 stood = agent->transform()->position();
  EXPECT_GT(stood.x, -1.2f) << "stopped short of the nearest reachable point";
  EXPECT_LT(std::abs(stood.z - 0.5f), 0.3f);

  // Lifted: it walks on without being sent again.
  block->setEnabled(false);
  EXPECT_FALSE(block->IsBlocking());
  EXPECT_TRUE(engine::NavMesh::CalculatePath({-4, 0, 0.5f}, kGoal, way));
  EXPECT_TRUE(Walk(5));
  EXPECT_LT(glm::length(agent->transform()->position() - kGoal), 0.3f);

  // Closed again behind it, and on the way back it stops at the gap once more.
  block->setEnabled(true);
  agent->SetDestination({-4, 0, 0.5f});
  EXPECT_FALSE(Walk(5));
  EXPECT_GT(agent->transform()->position().x, 0.35f);
}

TEST_F(ObstacleTest, WithAnotherWayTheAgentGoesRoundAndAGoneObstacleOpensTheGap) {
  Load(true);
  agent->SetDestination(kGoal);
  EXPECT_FALSE(Walk(12)) << "went through the closed gap";
  EXPECT_LT(glm::length(agent->transform()->position() - kGoal), 0.3f) << "did not go round";

  engine::Destroy(block->gameObject());
  t.Step();
  std::vector<Vec3> way;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(kGoal, {-4, 0, 0.5f}, way));
  // Straight back through the first gap: a short way with no corner near z 7.
  for (const Vec3& c : way) EXPECT_LT(c.z, 2.0f);
}

TEST_F(ObstacleTest, AnObstacleOnAnInactiveObjectOrSwitchedOffBlocksNothing) {
  for (const bool deactivate : {true, false}) {
    Load(false);
    if (deactivate) block->gameObject()->SetActive(false);
    else block->setEnabled(false);
    EXPECT_FALSE(block->IsBlocking());
    std::vector<Vec3> way;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({-4, 0, 0.5f}, kGoal, way)) << deactivate;
  }
}

}  // namespace
