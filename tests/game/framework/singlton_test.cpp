// Lookup-on-demand singletons, registering singletons and Helper.

#include <gtest/gtest.h>

#include "game/framework/game_event_manager.h"
#include "game/framework/helper.h"
#include "game/framework/static_instance.h"
#include "tests/support/test_run.h"

namespace ravo_games {
// The smallest possible manager. Its setting tells a placed component, which a scene gives the
// value 7, from one made on demand, which keeps 0.
class TestManager : public Singlton<TestManager> {
 public:
  int setting = 0;
};
}  // namespace ravo_games

namespace {

using keyhouse_test::TestRun;
using ravo_games::TestManager;

TEST(SingltonTest, MadeOnceNamedAfterTheTypeWhenAbsent) {
  TestRun t;
  auto* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "ravo_games.TestManager");
  EXPECT_EQ(TestManager::Instance(), first);
  // One object after two lookups: the second call found the first manager. This must be checked
  // before the next line, whose lookup makes an object for the other manager.
  EXPECT_EQ(t.run().ObjectCount(), 1u);
  EXPECT_EQ(ravo_games::GameEventManager::Instance()->gameObject()->name(), "ravo_games.GameEventManager");
}

TEST(SingltonTest, FindsThePlacedManagerAndAfterAReloadTheNewOne) {
  TestRun t;
  t.run().RegisterScene(0, "S", [] { engine::GameObject::Create("M")->AddComponent<TestManager>()->setting = 7; });
  t.run().LoadSceneNow(0);
  engine::WeakRef<TestManager> before = TestManager::Instance();
  EXPECT_EQ(before->setting, 7);
  t.run().RequestSceneLoad(0);
  t.Step();
  EXPECT_FALSE(before);
  auto* after = TestManager::Instance();
  // The value comes from the scene's builder running again, not from the destroyed manager.
  // Together with the name "M" it shows that the lookup found the placed component and made none.
  EXPECT_EQ(after->setting, 7);
  EXPECT_EQ(after->gameObject()->name(), "M");
}

TEST(SingltonTest, InactiveComponentIsNotFound) {
  TestRun t;
  auto* o = engine::GameObject::Create("M");
  auto* placed = o->AddComponent<TestManager>();
  o->SetActive(false);
  auto* made = TestManager::Instance();
  EXPECT_NE(made, placed);
  EXPECT_EQ(made->gameObject()->name(), "ravo_games.TestManager");
  EXPECT_EQ(t.run().ObjectCount(), 2u) << "the inactive one is left alone";
}

// Unlike TestManager, this kind registers when its component is added and is never made by a
// lookup: Instance() gives null while none is registered.
class Registered : public Utils::Singlton<Registered> {};
class Persistent : public Utils::PersistenteSinglton<Persistent> {};

TEST(UtilsSingltonTest, SecondComponentDestroysItsOwnObject) {
  TestRun t;
  auto* first = engine::GameObject::Create("One")->AddComponent<Registered>();
  // Held weakly because the object is expected to vanish: adding a second Registered destroys the
  // object it was added to, and the step completes that.
  engine::WeakRef<engine::GameObject> second = engine::GameObject::Create("Two");
  second->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), first);
  t.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(Registered::Instance(), first);
}

TEST(UtilsSingltonTest, DestroyedRegistrationLetsTheNextOneIn) {
  TestRun t;
  auto* first = engine::GameObject::Create("One")->AddComponent<Registered>();
  engine::Destroy(first->gameObject());
  t.Step();
  EXPECT_EQ(Registered::Instance(), nullptr);
  auto* next = engine::GameObject::Create("Two")->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), next);
}

TEST(UtilsSingltonTest, PersistentCopyBroughtByASceneLeavesExactlyTheFirst) {
  TestRun t;
  t.run().RegisterScene(0, "S", [] { engine::GameObject::Create("Keeper")->AddComponent<Persistent>(); });
  t.run().LoadSceneNow(0);
  auto* first = Persistent::Instance();
  t.run().RequestSceneLoad(0);
  // This step carries out the load, whose builder adds another Keeper next to the one that
  // survived. The further step gives that copy time to be gone before the components are counted.
  t.Step();
  t.Step();
  EXPECT_EQ(engine::FindObjectsOfType<Persistent>().size(), 1u);
  EXPECT_EQ(Persistent::Instance(), first);
}

TEST(UtilsSingltonTest, QuitClearsTheRegistration) {
  TestRun t;
  engine::GameObject::Create("One")->AddComponent<Registered>();
  t.run().Quit();
  EXPECT_EQ(Registered::Instance(), nullptr);
}

TEST(HelperTest, IsFirstTimeFollowsThePreference) {
  TestRun t;
  EXPECT_TRUE(Utils::Helper::IsFirstTime());
  engine::PlayerPrefs::SetInt("IsFirstTime", 1);
  EXPECT_FALSE(Utils::Helper::IsFirstTime());
}

TEST(HelperTest, RandomBounds) {
  TestRun t;
  bool sawMin = false;
  // Only 3, 4 and 5 can come out, so with even odds 2000 draws practically never miss the lower
  // bound.
  for (int i = 0; i < 2000; ++i) {
    int v = Utils::Helper::Random(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6) << "max is excluded for integers";
    sawMin |= v == 3;
  }
  EXPECT_TRUE(sawMin);
  // With equal bounds there is no integer below the excluded maximum, and the bound itself is
  // returned.
  EXPECT_EQ(Utils::Helper::Random(4, 4), 4);
  EXPECT_EQ(Utils::Helper::Random(2.5f, 2.5f), 2.5f) << "both float bounds can come out";
  for (int i = 0; i < 2000; ++i) {
    float f = Utils::Helper::Random(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST(HelperTest, ShowObjectAfterWaitsInGameTime) {
  TestRun t;
  auto* host = engine::GameObject::Create("Host")->AddComponent<TestManager>();
  auto* target = engine::GameObject::Create("Panel");
  Utils::Helper::HideObject(target->transform());
  EXPECT_FALSE(target->activeSelf());
  // Creating the routine starts no clock. The 120 steps that follow are two seconds, twice the
  // delay, and the panel stays hidden.
  auto routine = Utils::Helper::ShowObjectAfter(target->transform(), 1.0f);
  t.Step(120);
  EXPECT_FALSE(target->activeSelf()) << "not started yet";
  // The delay counts from here. At 60 frames a second, 59 steps fall just short of 1 s and the
  // next one shows the panel.
  host->StartCoroutine(std::move(routine));
  t.Step(59);
  EXPECT_FALSE(target->activeSelf());
  t.Step();
  EXPECT_TRUE(target->activeSelf());
}

}  // namespace
