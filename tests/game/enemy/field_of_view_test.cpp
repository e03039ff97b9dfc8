// The field of view: what lies in its cone and radius and is not hidden by an
// obstacle, searched at an interval from the pivot to each target's pivot.

#include "game/enemy/field_of_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "enemy_fixture.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using enemy_test::kOtherLayer;
using enemy_test::kPlayerLayer;
using enemy_test::kWallLayer;
using ravo_games::FieldOfView;

// An eye at (0, 1, 0) looking along +z, and small targets around it.
class FieldOfViewTest : public ::testing::Test {
 protected:
  // Makes a looker at kEye. The angle is the full width of the cone, so 90 allows less than 45
  // degrees to either side. Tests call the search themselves or start the repeating one.
  FieldOfView* Eye(float radius = 10, float angle = 90, float yaw = 0) {
    auto* o = engine::GameObject::Create("Eye");
    o->transform()->setPosition(kEye);
    o->transform()->setEulerAngles({0, yaw, 0});
    auto* fov = o->AddComponent<FieldOfView>();
    fov->ViewRaduis = radius;
    fov->ViewAngle = angle;
    fov->TargetMask = engine::LayerMask::Of(kPlayerLayer);
    fov->ObstaceleMask = engine::LayerMask::Of(kWallLayer);
    return fov;
  }
  // A target whose pivot is at `at`, with a sphere about its pivot.
  static engine::Transform* Target(Vec3 at, float sphere = 0.25f, int layer = kPlayerLayer) {
    // The pivot and the sphere's centre coincide, so the collider reaches `sphere` units nearer to
    // the eye than the pivot does.
    auto* o = engine::GameObject::Create("Target");
    o->setLayer(layer);
    o->transform()->setPosition(at);
    o->AddComponent<engine::SphereCollider>()->setRadius(sphere);
    return o->transform();
  }
  // `degrees` off the forward axis, turned towards +x, at `distance` from the eye.
  static Vec3 Off(float degrees, float distance) {
    // Sine goes to x and cosine to z, so 0 degrees is +z and 90 is +x: Off(90, 6) is about (6, 1,
    // 0). The height stays that of the eye.
    const float a = degrees * engine::Deg2Rad;
    return kEye + distance * Vec3(std::sin(a), 0, std::cos(a));
  }
  // Copies the list with its repeats, so that a test can count the entries of one target.
  static std::vector<engine::Transform*> Seen(const FieldOfView* fov) {
    std::vector<engine::Transform*> out;
    for (const auto& t : fov->VisibleTargets) out.push_back(t.Get());
    return out;
  }

  static constexpr Vec3 kEye{0, 1, 0};
  keyhouse_test::TestRun t;
};

TEST_F(FieldOfViewTest, SeesOnlyStrictlyInsideHalfTheViewAngleMeasuredInThreeDimensions) {
  struct Case {
    const char* what;
    Vec3 at;
    bool seen;
  };
  // Each distance is well inside the radius of 10, so the angle alone decides. The diagonal case
  // uses whole numbers instead of sine and cosine, so rounding in the test can't move it off 45
  // degrees.
  const Case cases[] = {
      {"straight ahead", Off(0, 6), true},
      {"44.9 degrees to the right", Off(44.9f, 6), true},
      {"44.9 degrees to the left", Off(-44.9f, 6), true},
      {"exactly 45 degrees (on the diagonal)", kEye + Vec3(4, 0, 4), false},
      {"45.1 degrees to the left", Off(-45.1f, 6), false},
      {"behind", Off(180, 3), false},
      {"44.9 degrees above the axis", kEye + 6.0f * Vec3(0, std::sin(44.9f * engine::Deg2Rad), std::cos(44.9f * engine::Deg2Rad)), true},
      {"45.1 degrees below the axis", kEye + 6.0f * Vec3(0, -std::sin(45.1f * engine::Deg2Rad), std::cos(45.1f * engine::Deg2Rad)), false},
  };
  FieldOfView* fov = Eye(10, 90);
  for (const Case& c : cases) {
    engine::Transform* target = Target(c.at);
    // Searching directly fills the list at once, with no frame to step.
    fov->FindVisibleTargets();
    EXPECT_EQ(fov->Sees(target), c.seen) << c.what;
    // Removed immediately because no frame passes between cases, and a leftover target would still
    // be there for the next search.
    engine::Run::Current().DestroyImmediate(target->gameObject());
  }
}

TEST_F(FieldOfViewTest, ATargetStraightAboveIsNotSeenInsideTheRadius) {
  // Half of 170 is 85 degrees, and straight up is 90 off the axis. At distance 3 the target is
  // well within the radius, so only the angle rules it out.
  FieldOfView* fov = Eye(10, 170);
  engine::Transform* above = Target(kEye + Vec3(0, 3, 0));
  fov->FindVisibleTargets();
  EXPECT_FALSE(fov->Sees(above));
  EXPECT_TRUE(fov->VisibleTargets.empty());
}

TEST_F(FieldOfViewTest, ATargetAtThePivotItselfIsSeen) {
  FieldOfView* fov = Eye();
  // The direction from the eye to this target has zero length and so no angle of its own. The test
  // settles that such a target counts as seen.
  engine::Transform* here = Target(kEye);
  fov->FindVisibleTargets();
  EXPECT_TRUE(fov->Sees(here));
}

TEST_F(FieldOfViewTest, ATargetReachingIntoTheRadiusIsTestedToItsPivot) {
  FieldOfView* fov = Eye(5, 90);
  // Pivot 5.5 ahead, sphere of 1: it reaches 4.5 into the radius.
  engine::Transform* reaching = Target(Off(0, 5.5f), 1.0f);
  // At 10 degrees it is inside the cone, but its sphere only comes as near as 5.75, short of the
  // radius of 5.
  engine::Transform* outside = Target(Off(10, 6.0f), 0.25f);
  fov->FindVisibleTargets();
  EXPECT_TRUE(fov->Sees(reaching));
  EXPECT_FALSE(fov->Sees(outside));
  // A wall between the radius edge and the pivot still hides it: the ray runs the whole way.
  enemy_test::Wall(Off(0, 5.2f), {3, 3, 0.1f});
  // The wall spans 5.15 to 5.25 ahead, past the radius of 5 but before the pivot at 5.5. A new
  // search is needed because the list doesn't change by itself.
  fov->FindVisibleTargets();
  EXPECT_FALSE(fov->Sees(reaching));
}

TEST_F(FieldOfViewTest, OnlyWallsOnAnObstacleLayerHideATarget) {
  struct Case {
    const char* what;
    int wallLayer;
    bool seen;
  };
  const Case cases[] = {
      {"wall on the obstacle layer", kWallLayer, false},
      {"wall on another layer", kOtherLayer, true},
      {"wall on the default layer", 0, true},
  };
  for (const Case& c : cases) {
    FieldOfView* fov = Eye();
    engine::Transform* target = Target(Off(10, 7));
    // Stands halfway to the target and is 4 wide, from about x = -1.4 to 2.6, so the line of sight
    // crosses it near x = 0.6. Only its layer differs between cases.
    auto* wall = enemy_test::Wall(Off(10, 3.5f), {4, 3, 0.2f}, c.wallLayer);
    fov->FindVisibleTargets();
    EXPECT_EQ(fov->Sees(target), c.seen) << c.what;
    // Each case builds its own eye, target and wall, so all three go before the next one.
    for (auto* o : {fov->gameObject(), target->gameObject(), wall}) engine::Run::Current().DestroyImmediate(o);
  }
}

TEST_F(FieldOfViewTest, AWallBesideTheLineOfSightHidesNothing) {
  FieldOfView* fov = Eye();
  engine::Transform* target = Target(Off(0, 7));
  // Covers x from 1 to 2, while the line of sight runs along x = 0.
  enemy_test::Wall(kEye + Vec3(1.5f, 0, 3.5f), {1, 3, 1});
  fov->FindVisibleTargets();
  EXPECT_TRUE(fov->Sees(target));
}

TEST_F(FieldOfViewTest, ListsOneEntryPerColliderThatPassesAndForgetsTargetsThatLeft) {
  FieldOfView* fov = Eye();
  engine::Transform* twice = Target(Off(0, 4));
  // A second collider on the same object, which gives the same transform a second entry.
  twice->gameObject()->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
  engine::Transform* other = Target(Off(-20, 6));
  Target(Off(20, 6), 0.25f, kOtherLayer);  // not on a target layer
  fov->FindVisibleTargets();
  std::vector<engine::Transform*> seen = Seen(fov);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), twice), 2);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), other), 1);
  // Two entries for the first target and one for the other. The third target is inside the cone
  // and radius too, so its layer alone keeps it out.
  EXPECT_EQ(seen.size(), 3u);

  // 120 degrees is far outside the 45 allowed. The next search must drop the old entry instead of
  // adding to the list, leaving the two of the first target.
  other->setPosition(Off(120, 6));
  fov->FindVisibleTargets();
  seen = Seen(fov);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(fov->Sees(other));
}

TEST_F(FieldOfViewTest, TheRepeatingSearchGivesItsFirstResultAfterItsDelayAndKeepsItBetweenSearches) {
  FieldOfView* fov = Eye();
  engine::Transform* target = Target(Off(0, 5));
  // Started by another component, as the enemy controller does.
  auto* owner = engine::GameObject::Create("Owner")->AddComponent<engine::AudioSource>();
  const double start = engine::Time::time();
  owner->StartCoroutine(fov->FindVisibelTargetsWithDelay(0.2f));
  double firstSeen = -1;
  // The limit of 30 frames makes a search that never comes fail at the assertion below instead of
  // looping forever.
  for (int frame = 0; frame < 30 && firstSeen < 0; ++frame) {
    EXPECT_FALSE(fov->Sees(target));
    t.Step();
    if (fov->Sees(target)) firstSeen = engine::Time::time() - start;
  }
  ASSERT_GE(firstSeen, 0) << "never searched";
  EXPECT_GE(firstSeen, 0.2 - 1e-6);
  // Frames come in whole steps, so the wait may overrun: up to two frames of 1/60 s are allowed,
  // about 0.233 s in all.
  EXPECT_LT(firstSeen, 0.2 + 2.0 / 60);

  // Gone from view, it stays listed until the next search.
  target->setPosition(Off(180, 5));
  t.Step();
  EXPECT_TRUE(fov->Sees(target));
  // Longer than the 0.2 s interval, so another search has run by then.
  t.StepSeconds(0.25);
  EXPECT_FALSE(fov->Sees(target));
}

TEST_F(FieldOfViewTest, TheSearchStopsQuietlyWhenTheFieldOfViewIsDestroyed) {
  FieldOfView* fov = Eye();
  auto* owner = engine::GameObject::Create("Owner")->AddComponent<engine::AudioSource>();
  // The routine runs on the owner, which outlives the field of view, so destroying the eye doesn't
  // take the routine's host away.
  owner->StartCoroutine(fov->FindVisibelTargetsWithDelay(0.2f));
  engine::Destroy(fov->gameObject());
  t.StepSeconds(1);  // the routine wakes with nothing to search; asan would catch a dangling use
  EXPECT_EQ(engine::GameObject::Find("Eye"), nullptr);
}

TEST_F(FieldOfViewTest, DirFromAngleTurnsALocalHeadingByTheObjectsYaw) {
  FieldOfView* fov = Eye(10, 90, 90);
  struct Case {
    float angle;
    bool global;
    Vec3 expected;
  };
  // With a yaw of 90 the object faces +x. A local 0 therefore gives +x, a local 90 adds up to 180
  // and gives -z, and a local -90 cancels the yaw and gives +z. Global angles ignore the yaw.
  const Case cases[] = {
      {0, true, {0, 0, 1}},   {90, true, {1, 0, 0}},  {-90, true, {-1, 0, 0}},
      {0, false, {1, 0, 0}},  {90, false, {0, 0, -1}}, {-90, false, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const Vec3 d = fov->DirFromAngle(c.angle, c.global);
    // Compares by distance with a small tolerance, since sine and cosine leave tiny remainders
    // where the table has 0.
    EXPECT_NEAR(glm::distance(d, c.expected), 0.0f, 1e-4f) << c.angle << (c.global ? " global" : " local");
  }
}

}  // namespace
