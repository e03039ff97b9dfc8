// The enemy controller: catching on sight before the time-out however far
// away, hunting after it, the catch measured to where it heads, the catch
// sequence, no second catch, and the doors' stop and resume.

#include "game/enemy/ai_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "enemy_fixture.h"
#include "game/framework/game_event_manager.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using enemy_test::EnemyScene;

// Log lines that are re-targets: positions written as "(x, y, z)".
int Retargets(const keyhouse_test::TestRun& t) {
  return static_cast<int>(std::count_if(t.Lines().begin(), t.Lines().end(),
                                        [](const std::string& l) { return !l.empty() && l.front() == '('; }));
}

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

class AIControllerTest : public ::testing::Test {
 protected:
  AIControllerTest() : scene(t) {
    // The enemy at the origin looking along +z; the player starts out of view, behind it.
    scene.enemy.at = {0, 0, 0};
    scene.playerAt = {0, 0, -6};
  }
  keyhouse_test::TestRun t;
  EnemyScene scene;
};

TEST_F(AIControllerTest, BeforeTheTimeOutASightingAnywhereInViewIsACatchWithinTheSearchInterval) {
  for (float distance : {1.5f, 5.0f, 9.5f}) {
    keyhouse_test::TestRun& run = t;
    EnemyScene& s = scene;
    s.Launch();  // a fresh scene for each distance
    run.ClearLog();
    run.Step(30);
    ASSERT_FALSE(run.Logged("Caught"));
    const Vec3 post = s.ai()->transform()->position();

    s.PlacePlayer({0, 0, distance});
    const double placed = engine::Time::time();
    double caughtAfter = -1;
    for (int frame = 0; frame < 30 && caughtAfter < 0; ++frame) {
      run.Step();
      if (run.Logged("Caught")) caughtAfter = engine::Time::time() - placed;
    }
    ASSERT_GE(caughtAfter, 0) << "not caught at " << distance;
    EXPECT_LE(caughtAfter, 0.2 + 1.5 / 60) << distance;
    EXPECT_FALSE(s.ai()->CanCaught);
    EXPECT_TRUE(s.agent()->isStopped());
    run.Step(60);
    EXPECT_LT(Flat(s.ai()->transform()->position(), post), 0.05f) << "the enemy walked at " << distance;
    EXPECT_EQ(Retargets(run), 0);
  }
}

TEST_F(AIControllerTest, APlayerOutOfViewIsNotCaughtAndTheEnemyStaysAtItsPost) {
  scene.Launch();
  const Vec3 post = scene.ai()->transform()->position();
  for (Vec3 at : {Vec3(0, 0, -3), Vec3(8, 0, 2), Vec3(0, 0, 12)}) {  // behind, beside, beyond the radius
    scene.PlacePlayer(at);
    t.StepSeconds(0.5);
  }
  EXPECT_FALSE(t.Logged("Caught"));
  EXPECT_FALSE(scene.GameOverShown());
  EXPECT_LT(Flat(scene.ai()->transform()->position(), post), 0.05f);
}

TEST_F(AIControllerTest, AfterTheTimeOutAStillPlayerIsNotRetargetedAndEveryMoveIs) {
  scene.playerAt = {6, 0, -8};
  scene.Launch();
  scene.TimeOut();
  EXPECT_TRUE(scene.ai()->TimedOut());
  ASSERT_EQ(Retargets(t), 1);
  EXPECT_TRUE(t.Logged("(6.00, 0.00, -8.00)"));
  EXPECT_EQ(scene.agent()->destination(), Vec3(6, 0, -8));

  t.Step(60);
  EXPECT_EQ(Retargets(t), 1) << "re-targeted a player who stood still";

  // Each frame with a move re-targets once; a move of a hundred-thousandth counts.
  scene.PlacePlayer({6, 0, -7.5f});
  t.Step();
  EXPECT_EQ(Retargets(t), 2);
  EXPECT_EQ(scene.agent()->destination(), Vec3(6, 0, -7.5f));
  scene.PlacePlayer({6.00002f, 0, -7.5f});
  t.Step();
  EXPECT_EQ(Retargets(t), 3);
  t.Step(10);
  EXPECT_EQ(Retargets(t), 3);
}

TEST_F(AIControllerTest, TheCatchIsMeasuredToWhereTheEnemyIsHeading) {
  struct Case {
    float offset;  // units between the enemy and its destination
    bool caught;
  };
  for (const Case c : {Case{3.0f, false}, Case{2.8f, true}, Case{0.5f, true}}) {
    keyhouse_test::TestRun& run = t;
    EnemyScene& s = scene;
    s.Launch();  // a fresh scene for each case
    run.ClearLog();
    // Held where it stands, heading for a point `offset` away, as a door leaves it mid-chase.
    s.ai()->Stop();
    s.agent()->SetDestination(s.ai()->transform()->position() + Vec3(c.offset, 0, 0));
    s.PlacePlayer({0, 0, 5});
    run.StepSeconds(0.5);
    EXPECT_EQ(run.Logged("Caught"), c.caught) << "d2 " << c.offset * c.offset;
  }
}

TEST_F(AIControllerTest, TheCatchFreezesThePlayerFacingTheEnemyAndStrikesAQuarterSecondLater) {
  scene.Launch();
  int caughtEvents = 0;
  ravo_games::GameEventManager::Instance()->onCaugth.Add([&caughtEvents] { ++caughtEvents; });
  // The player walking: its footsteps are running.
  scene.sound()->PlayFootSteps(ravo_games::AudioSourcesNames::PLAYER);
  t.Step();

  scene.PlacePlayer({3, 0, 4});
  int frames = 0;
  while (!t.Logged("Caught") && frames++ < 30) t.Step();
  ASSERT_TRUE(t.Logged("Caught"));
  const double caughtAt = engine::Time::time();
  EXPECT_EQ(caughtEvents, 1);

  engine::Transform* player = scene.player()->transform();
  // Facing it level: turned towards it, not tipped up towards its eyes.
  Vec3 toEnemy = scene.ai()->transform()->position() - player->position();
  toEnemy.y = 0;
  EXPECT_NEAR(engine::Angle(player->forward(), glm::normalize(toEnemy)), 0.0f, 0.5f);
  EXPECT_NEAR(player->up().y, 1.0f, 1e-4f);
  EXPECT_FALSE(scene.playerAnimator()->enabled());
  EXPECT_FALSE(scene.sound()->Moving);
  EXPECT_FALSE(scene.sound()->PlayerStepsRoutine.IsRunning()) << "footsteps under the game-over panel";
  EXPECT_FALSE(scene.enemyAnimator()->GetBool("Hit"));
  EXPECT_FALSE(scene.GameOverShown());
  EXPECT_EQ(scene.Hits(), 0);

  // The strike: hit, its sound on the enemy's source, the game-over panel and the controls.
  double struckAfter = -1;
  for (int i = 0; i < 30 && struckAfter < 0; ++i) {
    t.Step();
    if (scene.GameOverShown()) struckAfter = engine::Time::time() - caughtAt;
  }
  ASSERT_GE(struckAfter, 0);
  EXPECT_NEAR(struckAfter, 0.25, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(scene.enemyAnimator()->GetBool("Hit"));
  EXPECT_EQ(scene.Hits(), 1);
  auto* controls = scene.ui()->MobileControllerPanel->transform();
  EXPECT_TRUE(controls->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(controls->GetChild(1)->gameObject()->activeSelf());
  t.Step(2);
  EXPECT_TRUE(scene.enemyAnimator()->IsInState("Hit"));
}

TEST_F(AIControllerTest, AfterACatchAndAContinueASecondSightingCausesNothing) {
  scene.Launch();
  scene.PlacePlayer({0, 0, 4});
  t.StepSeconds(1);
  ASSERT_EQ(t.Count("Caught"), 1);
  ASSERT_TRUE(scene.GameOverShown());

  // What a continue does to the player and the interface.
  scene.ui()->GameOverPanel->SetActive(false);
  scene.playerAnimator()->setEnabled(true);
  scene.PlacePlayer({0, 0, -5});
  t.StepSeconds(0.5);
  scene.PlacePlayer({1, 0, 3});
  t.StepSeconds(1);
  EXPECT_EQ(t.Count("Caught"), 1);
  EXPECT_FALSE(scene.GameOverShown());
  EXPECT_TRUE(scene.playerAnimator()->enabled());
  EXPECT_EQ(scene.Hits(), 1);
  EXPECT_TRUE(scene.agent()->isStopped());

  // A later time-out still re-targets it, but a stopped enemy walks nowhere.
  const Vec3 at = scene.ai()->transform()->position();
  scene.TimeOut();
  EXPECT_EQ(scene.agent()->destination(), Vec3(1, 0, 3));
  t.StepSeconds(1);
  EXPECT_LT(Flat(scene.ai()->transform()->position(), at), 0.05f);
  EXPECT_EQ(t.Count("Caught"), 1);
}

TEST_F(AIControllerTest, ResumeByTimeLetsAStoppedEnemyWalkOnAfterThatTime) {
  scene.playerAt = {0, 0, -12};
  scene.Launch();
  scene.TimeOut();
  t.StepSeconds(0.5);
  ASSERT_FALSE(scene.agent()->isStopped());

  scene.ai()->Stop();
  scene.ai()->Resume(5);
  const Vec3 held = scene.ai()->transform()->position();
  t.StepSeconds(4.9);
  EXPECT_TRUE(scene.agent()->isStopped());
  EXPECT_LT(Flat(scene.ai()->transform()->position(), held), 0.02f);
  EXPECT_EQ(scene.agent()->destination(), Vec3(0, 0, -12)) << "stopping keeps the destination";
  t.StepSeconds(0.2);
  EXPECT_FALSE(scene.agent()->isStopped());
  t.StepSeconds(0.5);
  EXPECT_GT(Flat(scene.ai()->transform()->position(), held), 0.3f);
}

TEST_F(AIControllerTest, DoorsFindTheControllerOnTheEnemysColliderAndResumeItByName) {
  scene.Launch();
  engine::GameObject* enemy = engine::GameObject::FindWithTag("Enemy");
  ASSERT_NE(enemy, nullptr);
  auto* collider = enemy->GetComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  auto* ai = collider->gameObject()->GetComponent<ravo_games::AIController>();
  ASSERT_EQ(ai, scene.ai());
  ai->Stop();
  ASSERT_NE(ai->Invokable("Resume"), nullptr);
  ai->Invoke("Resume", 0.5f);
  t.StepSeconds(0.6);
  EXPECT_FALSE(scene.agent()->isStopped());
}

// A scene that forgets the target: the enemy says so once, stands and never catches.
TEST_F(AIControllerTest, WithoutATargetTheEnemyComplainsOnceAndStands) {
  t.run().RegisterScene(2, "NoTarget", [] {
    enemy_test::Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
    enemy_test::MakePlayer({0, 0, 3});
    enemy_test::MakeEnemy({}, nullptr);
  });
  ASSERT_TRUE(t.run().LoadSceneNow(2));
  t.Step();
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  t.StepSeconds(1);
  const auto& lines = t.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("needs a navigation agent") != std::string::npos; }),
            1);
  EXPECT_EQ(Retargets(t), 0);
  EXPECT_FALSE(t.Logged("Caught"));
}

}  // namespace

namespace {

// Two rooms side by side, split by a wall along x = 0 with one open door way
// at z 3.4..4.6; the enemy in the west room, the player in the east one.
TEST(EnemyHuntTest, AfterTheTimeOutTheEnemyWalksThroughTheDoorWayAndCatchesThePlayerInTheOtherRoom) {
  keyhouse_test::TestRun t;
  EnemyScene scene(t);
  scene.scenery = [] {
    enemy_test::Wall({0, 1.5f, -5.8f}, {0.2f, 3, 18.4f});  // z -15..3.4
    enemy_test::Wall({0, 1.5f, 9.8f}, {0.2f, 3, 10.4f});   // z 4.6..15
  };
  scene.enemy.at = {-7, 0, -7};
  scene.enemy.yaw = 90;  // looking straight at the wall, and at the player behind it
  scene.enemy.radius = 16;
  scene.playerAt = {7, 0, -7};
  scene.Launch();
  t.StepSeconds(1);
  ASSERT_FALSE(t.Logged("Caught")) << "seen through the wall";

  scene.TimeOut();
  bool caught = false;
  bool crossedAtTheDoorWay = true;
  float seconds = 0;
  for (; seconds < 25 && !caught; seconds += 1.0f / 60) {
    const float xBefore = scene.ai()->transform()->position().x;
    t.Step();
    const Vec3 p = scene.ai()->transform()->position();
    if ((xBefore < 0) != (p.x < 0) && (p.z < 3.4f || p.z > 4.6f)) crossedAtTheDoorWay = false;
    caught = t.Logged("Caught");
  }
  ASSERT_TRUE(caught) << "still hunting after 25 s at " << scene.ai()->transform()->position().x << ", "
                      << scene.ai()->transform()->position().z;
  EXPECT_TRUE(crossedAtTheDoorWay);
  EXPECT_GT(scene.ai()->transform()->position().x, 0.0f);
  EXPECT_LT(Flat(scene.ai()->transform()->position(), scene.player()->transform()->position()), 2.83f);
  // Walking about 23 m round the wall at 3 m/s.
  EXPECT_GT(seconds, 5.0f);
  t.StepSeconds(0.5);
  EXPECT_TRUE(scene.GameOverShown());
}

}  // namespace
