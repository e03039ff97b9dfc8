// Scenes by index and name, loads at the end of the frame, survivors, and the
// index of active components.

#include <gtest/gtest.h>

#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;

// Components with no behaviour, told apart only by type. Other is never attached to an object, so
// a lookup for it must give null even while a Marker is active.
class Marker : public engine::Component {};
class Other : public engine::Component {};

void BuildA() { engine::GameObject::Create("InA")->AddComponent<Marker>(); }
void BuildB() { engine::GameObject::Create("InB")->AddComponent<Marker>(); }

class Loader : public engine::Component {
 public:
  void Update() override {
    // Asks from inside an update, while scene A is still in use. Tied to frame 2, it lets the
    // first Step end with A active and the second with B.
    if (engine::Time::frameCount() == 2) engine::Run::Current().RequestSceneLoad("B");
  }
};

TEST(SceneTest, LoadRequestedDuringAFrameHappensAtItsEndAndSurvivorsStay) {
  TestRun t;
  t.run().RegisterScene(0, "A", [] {
    BuildA();
    engine::GameObject::Create("Loader")->AddComponent<Loader>();
  });
  t.run().RegisterScene(1, "B", BuildB);
  ASSERT_TRUE(t.run().LoadSceneNow(0));
  auto* survivor = engine::GameObject::Create("Survivor");
  auto* child = engine::GameObject::Create("SurvivorChild", survivor->transform());
  engine::DontDestroyOnLoad(child);  // the root is what survives
  // Held weakly because the load destroys the object: the reference then tests false, where a
  // plain pointer would dangle.
  engine::WeakRef<engine::GameObject> inA = engine::GameObject::Find("InA");
  t.Step();
  EXPECT_EQ(t.run().ActiveSceneName(), "A");
  t.Step();  // the request in frame 2 is carried out at its end
  EXPECT_EQ(t.run().ActiveSceneName(), "B");
  EXPECT_EQ(t.run().Scenes().ActiveBuildIndex(), 1);
  EXPECT_FALSE(inA);
  EXPECT_NE(engine::GameObject::Find("InB"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Survivor"), nullptr);
  EXPECT_NE(engine::GameObject::Find("SurvivorChild"), nullptr);
}

TEST(SceneTest, UnknownSceneIsRefusedWithALogLine) {
  TestRun t;
  // The name is checked when the request is made, so the refusal and its log line need no Step.
  EXPECT_FALSE(t.run().RequestSceneLoad("Nowhere"));
  EXPECT_TRUE(t.Logged("Scene 'Nowhere' couldn't be loaded because it is not registered."));
}

TEST(ActiveIndexTest, AnswersAfterEnableDisableDeactivateAndDestroy) {
  TestRun t;
  auto* a = engine::GameObject::Create("A");
  auto* m = a->AddComponent<Marker>();
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), m);
  EXPECT_EQ(engine::FindObjectOfType<Other>(), nullptr);
  // The component's own flag and its object's active state each hide it from lookups. One is
  // restored before the other is tried, so each null has a single cause.
  m->setEnabled(false);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  m->setEnabled(true);
  a->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  a->SetActive(true);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), m);
  auto* b = engine::GameObject::Create("B")->AddComponent<Marker>();
  // Destruction waits for the end of the frame: the count stays 2, m and b, until Step, then drops
  // to 1. After that a and m dangle.
  engine::Destroy(a);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u) << "still there until the end of the frame";
  t.Step();
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), b);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
}

TEST(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
  TestRun t;
  auto* parent = engine::GameObject::Create("P");
  parent->transform()->setPosition({10, 0, 0});
  parent->transform()->setEulerAngles({0, 90, 0});
  auto* child = engine::GameObject::Create("C");
  child->transform()->setPosition({10, 0, 5});
  // True keeps the world position, so the local one is worked out anew: (0,0,5) away from a parent
  // turned 90 degrees about Y becomes local (-5,0,0).
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_NEAR(glm::distance(child->transform()->position(), engine::Vec3(10, 0, 5)), 0.0f, 1e-4f);
  auto* other = engine::GameObject::Create("D");
  other->transform()->setLocalPosition({0, 0, 1});
  other->transform()->SetParent(parent->transform(), false);
  // Local (0,0,1) under a parent turned 90 degrees about Y lies along +X.
  EXPECT_NEAR(glm::distance(other->transform()->position(), engine::Vec3(11, 0, 0)), 0.0f, 1e-4f);
  // C was attached first and holds index 0; moving D there pushes C back, yet C is still found by
  // name.
  EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
  other->transform()->SetSiblingIndex(0);
  EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
  EXPECT_EQ(parent->transform()->Find("C"), child->transform());
}

TEST(TransformTest, EulerAnglesRoundTripInZXYOrder) {
  const engine::Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {0, 270, 0}, {80, 120, 15}};
  for (auto e : cases) {
    engine::Vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
    engine::Quat q1 = engine::QuatFromEuler(e), q2 = engine::QuatFromEuler(back);
    // Compares rotations, not angles, since 350 and -10 degrees are the same turn. A quaternion
    // and its negative also match, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw 90 turns forward (+Z) to +X.
  engine::Vec3 f = engine::QuatFromEuler({0, 90, 0}) * engine::kForward;
  // Turning keeps the length at 1, so x near 1 leaves y and z near 0.
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

}  // namespace
