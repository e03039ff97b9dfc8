// Hiding in a closet in Hard, in the shipped game scene: the player walks into
// the hallway closet and shuts it with the closet buttons; the hunting enemy
// that did not see that searches round about and loses the trail, one that did
// comes and opens the closet; shut doors hide the player even right before the
// enemy, and a player who comes out is hunted and seen again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/hiding_place.h"
#include "play_at_difficulty.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using keyhouse_test::Enemy;
using keyhouse_test::LaunchToPlay;
using keyhouse_test::Player;
using keyhouse_test::TestRun;
using ravo_games::AIController;
using ravo_games::Difficulty;
using ravo_games::HidingPlace;
using Hunt = AIController::HiddenHunt;

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
HidingPlace* Closet() { return engine::FindObjectOfType<HidingPlace>(); }
bool Hidden() { return Closet()->Hides(Player()->transform()); }
Vec3 Heading() { return Enemy()->NavigationAgent->destination(); }

// Both closet buttons, as a player works them: each opens its leaf when shut
// and shuts it when open.
void PressClosetButtons(TestRun& t) {
  engine::GameObject* panel = ravo_games::UIManager::Instance()->ClosetDoorHandler.Get();
  ASSERT_TRUE(panel && panel->activeSelf()) << "no closet buttons where the player stands";
  for (int i = 0; i < 2; ++i) panel->transform()->GetChild(i)->GetComponent<engine::Button>()->Press();
  t.StepSeconds(1.3);
}

// From before the closet (facing it, its doors shut): open, walk in, shut.
void HideInTheCloset(TestRun& t) {
  HidingPlace* closet = Closet();
  ASSERT_NE(closet, nullptr);
  const Vec3 front = closet->Front(), middle = closet->Middle();
  Player()->transform()->setPosition(front);
  Player()->transform()->setEulerAngles(Vec3(0, std::atan2(middle.x - front.x, middle.z - front.z) * 57.29578f, 0));
  t.StepSeconds(0.3);
  PressClosetButtons(t);
  auto& input = engine::InputState::Of(t.run());
  input.KeyDown(engine::KeyCode::W);
  t.StepSeconds(1.2);
  input.KeyUp(engine::KeyCode::W);
  t.StepSeconds(0.3);
  ASSERT_TRUE(closet->Holds(Player()->transform()->position())) << "the body did not get into the closet";
  PressClosetButtons(t);
  ASSERT_TRUE(Hidden());
}

void StartTheHunt(TestRun& t) {
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  t.Step();
}

// Puts the enemy at `at` looking along `yaw`, meaning to stay there.
void PutEnemy(TestRun& t, Vec3 at, float yaw) {
  Enemy()->NavigationAgent->Warp(at);
  Enemy()->transform()->setEulerAngles(Vec3(0, yaw, 0));
  Enemy()->NavigationAgent->SetDestination(Enemy()->transform()->position());
  t.Step();
}

struct HideCase {
  const char* name;
  bool seenGoingIn;
  Hunt hunt;    ///< what the hunting enemy does once the doors are shut
  bool caught;  ///< within 20 s, the player staying in
};

const HideCase kHideCases[] = {
    {"UnseenItSearchesNearbyAndDoesNotCatch", false, Hunt::Searching, false},
    {"SeenItOpensTheClosetAndCatches", true, Hunt::Opening, true},
};

class HidingFromTheHunt : public ::testing::TestWithParam<HideCase> {};

TEST_P(HidingFromTheHunt, TheEnemyActsOnWhatItSaw) {
  const HideCase& c = GetParam();
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  if (c.seenGoingIn) {
    // Hunting already, coming up the hallway from its south end, the player in its view.
    Player()->transform()->setPosition(Closet()->Front());
    StartTheHunt(t);
    PutEnemy(t, Vec3(6.5f, 0, 1.5f), 0);
    Enemy()->GoToTarget();
    // It sees the player, and a door holds it up a while (as doors do).
    t.StepSeconds(0.5);
    Enemy()->Stop();
  }
  HideInTheCloset(t);
  if (c.seenGoingIn) Enemy()->Resume();
  ASSERT_FALSE(t.Logged("Caught"));
  if (!c.seenGoingIn) StartTheHunt(t);
  t.Step();
  EXPECT_EQ(Enemy()->hiddenHunt(), c.hunt);
  if (c.hunt == Hunt::Searching) {
    const auto& points = Enemy()->searchPoints();
    EXPECT_GE(points.size(), 2u);
    for (const Vec3& p : points)
      EXPECT_LT(Flat(p, Closet()->Middle()), AIController::kSearchRadius + 1) << "a search point far off";
  }
  // Where it goes over 20 s, the player staying in.
  std::size_t visited = 0;
  for (int i = 0; i < 20 * 60 && !t.Logged("Caught"); ++i) {
    t.Step();
    const auto& points = Enemy()->searchPoints();
    if (visited < points.size() && Flat(Enemy()->transform()->position(), points[visited]) < 1.5f) ++visited;
  }
  EXPECT_EQ(t.Logged("Caught"), c.caught);
  if (c.hunt == Hunt::Searching) {
    EXPECT_EQ(visited, Enemy()->searchPoints().size()) << "it did not walk its search";
    EXPECT_EQ(Enemy()->hiddenHunt(), Hunt::None) << "the search never ended";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HidingFromTheHunt, ::testing::ValuesIn(kHideCases),
                         [](const ::testing::TestParamInfo<HideCase>& p) { return std::string(p.param.name); });

TEST(HidingTest, AfterItsSearchTheEnemyHuntsAPlayerWhoComesOutByTheMesh) {
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  HideInTheCloset(t);
  StartTheHunt(t);
  t.StepWhile([] { return Enemy()->hiddenHunt() == Hunt::Searching; }, 30);
  ASSERT_EQ(Enemy()->hiddenHunt(), Hunt::None);
  const Vec3 waitsAt = Heading();
  t.StepSeconds(3);
  EXPECT_LT(Flat(Heading(), waitsAt), 0.01f) << "it found the trail of a player still hidden";
  // Out: the doors open and the player goes off down the hallway.
  PressClosetButtons(t);
  Player()->transform()->setPosition(Vec3(6.2f, 0, 5.0f));
  t.Step();
  EXPECT_LT(Flat(Heading(), Player()->transform()->position()), 0.6f);
  t.StepWhile([&] { return !t.Logged("Caught"); }, 20);
  EXPECT_TRUE(t.Logged("Caught"));
}

TEST(HidingTest, ShutDoorsHideThePlayerRightBeforeTheEnemyAndOpenOnesDoNot) {
  TestRun t;
  LaunchToPlay(t, Difficulty::Hard);
  HideInTheCloset(t);
  StartTheHunt(t);
  t.StepWhile([] { return Enemy()->hiddenHunt() == Hunt::Searching; }, 30);
  // Right before the closet, looking at it, close enough to catch.
  PutEnemy(t, Closet()->Front() + Vec3(-0.6f, 0, 0), 90);
  t.StepSeconds(2);
  EXPECT_FALSE(t.Logged("Caught"));
  PressClosetButtons(t);
  t.StepWhile([&] { return !t.Logged("Caught"); }, 3);
  EXPECT_TRUE(t.Logged("Caught"));
}

TEST(HidingTest, OnlyHardBuildsAClosetToHideIn) {
  for (Difficulty d : {Difficulty::Practice, Difficulty::Normal}) {
    TestRun t;
    LaunchToPlay(t, d);
    EXPECT_EQ(Closet(), nullptr);
  }
}

}  // namespace
