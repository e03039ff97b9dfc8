// The hunting enemy and the door ways: a shut exit of a level not yet passed
// stops it short, its passage lets it through for good, and an ordinary shut
// door is opened by the enemy walking into it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_mesh_agent.h"
#include "game/objects/door.h"
#include "game/objects/door_nav_block.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::Door;
using ravo_games::DoorNavBlock;

const Vec3 kStart{-4, 0, 0.5f};
const Vec3 kGoal{4, 0, 0.5f};

class DoorNavBlockTest : public objects_test::ObjectsTest {
 protected:
  // Two rooms either side of a wall along z at x = 0; the door way at z 0..1.
  DoorNavBlockTest() {
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Box("Wall", Vec3(0, 1.25f, -5), Vec3(0.2f, 2.5f, 10));
    Box("Wall", Vec3(0, 1.25f, 5.5f), Vec3(0.2f, 2.5f, 9));
  }
  // A leaf hinged at one end of the door way, built as the door prefabs are.
  // An exit is turned so the enemy's heading never opens it; an ordinary
  // door so that it does, from either side.
  Door* MakeDoor(bool needKey) {
    engine::Construction batch;
    auto* leaf = engine::GameObject::Create("Leaf");
    leaf->transform()->setPosition(needKey ? Vec3(0, 0, 1) : Vec3(0, 0, 0));
    leaf->transform()->setEulerAngles(Vec3(0, needKey ? 90.0f : 270.0f, 0));
    auto* box = leaf->AddComponent<engine::BoxCollider>();
    box->setSize(Vec3(0.99f, 2.09f, 0.05f));
    box->setCenter(Vec3(0.5f, 1.05f, 0));
    leaf->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* door = leaf->AddComponent<Door>();
    door->NeedKey = needKey;
    door->TriggerColliderPos = Vec3(0.5f, 0.05f, 1);
    return door;
  }
  engine::NavMeshAgent* MakeEnemy() {
    auto* enemy = Box("EnemyBody", kStart, Vec3(0.5f, 1.8f, 0.5f));
    enemy->setTag("Enemy");
    enemy->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
    agent->setSpeed(2.0f);
    agent->setAngularSpeed(720.0f);
    return agent;
  }
  // Steps `seconds`; whether the enemy stood in the door way meanwhile.
  bool Hunt(engine::NavMeshAgent* enemy, float seconds) {
    bool inWay = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      t.Step();
      const Vec3 p = enemy->transform()->position();
      if (std::abs(p.x) < 0.35f && p.z > -0.2f && p.z < 1.2f) inWay = true;
    }
    return inWay;
  }
  static float Distance(const engine::NavMeshAgent* a, Vec3 to) {
    return glm::length(a->transform()->position() - to);
  }
};

TEST_F(DoorNavBlockTest, AShutExitStopsTheHuntAtTheNearestPointUntilItsPassage) {
  Door* door = MakeDoor(true);
  engine::NavMeshAgent* enemy = MakeEnemy();
  t.Step();
  auto* block = door->GetComponent<DoorNavBlock>();
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->IsBlocking());
  enemy->SetDestination(kGoal);
  EXPECT_FALSE(Hunt(enemy, 6)) << "walked through the shut exit";
  EXPECT_TRUE(door->IsClosed) << "the enemy opened an exit";
  const Vec3 stood = enemy->transform()->position();
  EXPECT_LT(stood.x, -0.35f);
  EXPECT_GT(stood.x, -1.2f) << "stopped short of the nearest reachable point";

  // The passage opens the exit: the enemy walks on to the player it hunts.
  door->Open();
  t.Step();
  EXPECT_FALSE(block->IsBlocking());
  EXPECT_TRUE(Hunt(enemy, 6));
  EXPECT_LT(Distance(enemy, kGoal), 0.3f);

  // Shut again after its passage, it stays open to the enemy.
  t.StepSeconds(0.5);
  door->Close();
  t.StepSeconds(1.2);
  ASSERT_TRUE(door->IsClosed);
  EXPECT_TRUE(block->IsPassed());
  EXPECT_FALSE(block->IsBlocking());
  enemy->SetDestination(kStart);
  EXPECT_TRUE(Hunt(enemy, 6));
  EXPECT_LT(Distance(enemy, kStart), 0.3f);
}

TEST_F(DoorNavBlockTest, AnOrdinaryShutDoorIsOpenedByTheEnemyWalkingThrough) {
  Door* door = MakeDoor(false);
  engine::NavMeshAgent* enemy = MakeEnemy();
  t.Step();
  EXPECT_FALSE(door->GetComponent<DoorNavBlock>()->IsBlocking());
  enemy->SetDestination(kGoal);
  EXPECT_TRUE(Hunt(enemy, 8));
  EXPECT_FALSE(door->IsClosed) << "walked through a shut door without opening it";
  EXPECT_LT(Distance(enemy, kGoal), 0.3f);
}

TEST_F(DoorNavBlockTest, WhetherADoorWayIsClosedFollowsTheKeyAndTheLevelPassed) {
  struct Case {
    const char* what;
    bool needKey;
    int level;    // the level the door is the exit of
    int current;  // the level being played, as the level manager tells it
    bool blocks;
  };
  const Case cases[] = {
      {"an ordinary door", false, -1, 0, false},
      {"an exit of no known level", true, -1, 3, true},
      {"the exit of the level played", true, 2, 2, true},
      {"the exit of a later level", true, 4, 2, true},
      {"the exit of a passed level", true, 1, 2, false},
  };
  for (const Case& c : cases) {
    Door* door = MakeDoor(c.needKey);
    auto* block = door->GetComponent<DoorNavBlock>();
    block->level = c.level;
    block->currentLevel = c.current;
    t.Step();
    EXPECT_EQ(block->IsBlocking(), c.blocks) << c.what;
    engine::Destroy(door->gameObject());
    t.Step();
  }
  // The bathroom door turns into its level's exit when the player goes in.
  Door* bathroom = MakeDoor(false);
  auto* block = bathroom->GetComponent<DoorNavBlock>();
  block->level = 3;
  block->currentLevel = 3;
  t.Step();
  EXPECT_FALSE(block->IsBlocking());
  bathroom->NeedKey = true;
  t.Step();
  EXPECT_TRUE(block->IsBlocking());
  block->currentLevel = 4;
  t.Step();
  EXPECT_FALSE(block->IsBlocking());
}

}  // namespace
