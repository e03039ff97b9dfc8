// Sofas (pillows lifted by about 70° and dropped under gravity) and lidded
// boxes (a hinge motor opens the lid, gravity shuts it).

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "game/objects/box_like_handler.h"
#include "game/objects/sofa_handler.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::BoxLikeHandler;
using ravo_games::SofaHandler;

// Runs the Open and Close coroutines of SofaHandler and BoxLikeHandler directly, without taps, and
// samples their state at chosen times. Both fixtures build the object inside a Construction batch
// and set the handler's fields before it closes. Opening ends with the part held in place, while
// closing hands it to gravity and reports it closed after a fixed time. CanClick is false while a
// motion runs, so the tests also use it to see when one ends.
class SofaTest : public objects_test::ObjectsTest {
 protected:
  SofaHandler* Sofa(std::initializer_list<const char*> children) {
    engine::Construction batch;
    sofa = engine::GameObject::Create("Sofa");
    sofa->transform()->setPosition(Vec3(0, 0.5f, 3));
    float x = -0.6f;
    for (const char* name : children) {
      auto* child = engine::GameObject::Create(name, sofa->transform());
      child->transform()->setLocalPosition(Vec3(x, 0.1f, 0));
      child->transform()->setLocalScale(Vec3(0.5f, 0.15f, 0.5f));
      x += 0.6f;
    }
    auto* handler = sofa->AddComponent<SofaHandler>();
    handler->CanClick = true;
    return handler;
  }
  // The index counts entries of Pillows, not children, so skipped children such as an armrest do
  // not count.
  float Tilt(SofaHandler* s, int i) { return s->Pillows[static_cast<std::size_t>(i)].transform->localEulerAngles().x; }
  engine::GameObject* sofa = nullptr;
};

TEST_F(SofaTest, ChildrenNamedPillowBecomeKinematicTaggedPillowsInChildOrder) {
  // "Armrest" and the lower-case "pillow" are left out, while "RedPillow" matches through its
  // ending.
  SofaHandler* s = Sofa({"Pillow L", "Armrest", "Pillow M", "pillow", "RedPillow"});
  ASSERT_EQ(s->Pillows.size(), 3u);
  const char* expected[] = {"Pillow L", "Pillow M", "RedPillow"};
  for (std::size_t i = 0; i < 3; ++i) {
    const ravo_games::Pillow& p = s->Pillows[i];
    EXPECT_EQ(p.transform->gameObject()->name(), expected[i]);
    EXPECT_TRUE(p.IsClosed);
    EXPECT_EQ(p.transform->gameObject()->tag(), "Pillow");
    ASSERT_TRUE(p.rb);
    EXPECT_TRUE(p.rb->isKinematic());
    EXPECT_FALSE(p.rb->useGravity());
    EXPECT_NE(p.transform->GetComponent<engine::BoxCollider>(), nullptr);
  }
  EXPECT_EQ(sofa->transform()->GetChild(1)->gameObject()->tag(), "Untagged");
}

TEST_F(SofaTest, ALiftTurnsThePillowALittleOver70DegreesInASecondAndADropLetsItFall) {
  SofaHandler* s = Sofa({"Pillow A", "Pillow B"});
  s->ActivePillowIndex = 1;
  s->StartCoroutine(s->Open());
  // Checked without a step: the coroutine runs up to its first wait as soon as it is started.
  EXPECT_FALSE(s->CanClick);
  t.StepSeconds(0.5);
  // The lift turns at a steady rate of about 70 degrees per second, so half a second gives about
  // 35.
  EXPECT_NEAR(Tilt(s, 1), 35.0f, 3.0f);
  EXPECT_FALSE(s->CanClick);
  t.StepSeconds(0.6);
  EXPECT_TRUE(s->CanClick);
  EXPECT_FALSE(s->Pillows[1].IsClosed);
  EXPECT_GT(Tilt(s, 1), 70.0f);
  // The lift may end a little past 70 degrees but not by more than 2.5.
  EXPECT_LT(Tilt(s, 1), 72.5f);
  EXPECT_NEAR(Tilt(s, 0), 0.0f, 1e-3f);  // only the active pillow moves

  const float heightBefore = s->Pillows[1].transform->position().y;
  s->StartCoroutine(s->Close());
  EXPECT_FALSE(s->Pillows[1].rb->isKinematic());
  EXPECT_TRUE(s->Pillows[1].rb->useGravity());
  t.StepSeconds(0.5);
  EXPECT_FALSE(s->CanClick);
  EXPECT_FALSE(s->Pillows[1].IsClosed);
  EXPECT_LT(s->Pillows[1].transform->position().y, heightBefore - 0.5f);  // nothing under it here
  t.StepSeconds(0.6);
  EXPECT_TRUE(s->CanClick);
  // Closed is a matter of time, not of landing: with nothing below, the pillow is still falling
  // when the flag changes.
  EXPECT_TRUE(s->Pillows[1].IsClosed);
  EXPECT_FALSE(s->Pillows[1].rb->isKinematic());  // it stays where physics leaves it
}

TEST_F(SofaTest, ASofaNotSetToTakeClicksStartsUnclickable) {
  auto* o = engine::GameObject::Create("Sofa");
  EXPECT_FALSE(o->AddComponent<SofaHandler>()->CanClick);
}

// Fixture for a lidded box; its tests read the lid's opening from the hinge angle and not from the
// transform.
class BoxTest : public objects_test::ObjectsTest {
 protected:
  // A box whose lid hangs on a hinge along its back edge; the motor lifts the front.
  BoxLikeHandler* Make(bool closed) {
    engine::Construction batch;
    root = engine::GameObject::Create("Box");
    root->transform()->setPosition(Vec3(0, 0, 3));
    Box("Base", Vec3(0, 0.2f, 0), Vec3(0.6f, 0.4f, 0.4f), root->transform());
    // The base ends at y = 0.4 and the lid's underside is at 0.405, so the two do not overlap at
    // the start.
    lid = Box("Lid", Vec3(0, 0.43f, 0), Vec3(0.6f, 0.05f, 0.4f), root->transform());
    auto* body = lid->AddComponent<engine::Rigidbody>();
    body->setMass(0.5f);
    // Holds the lid still until Open releases it; otherwise the motor would start lifting as soon
    // as the scene runs.
    body->setIsKinematic(true);
    auto* hinge = lid->AddComponent<engine::HingeJoint>();
    // Half of the lid's depth of 0.4, which puts the hinge on the edge away from the camera.
    hinge->setAnchor(Vec3(0, 0, 0.2f));
    hinge->setAxis(Vec3(1, 0, 0));
    hinge->setMotor({120.0f, 20.0f});
    hinge->setUseLimits(true);
    hinge->setLimits({0.0f, 80.0f});
    auto* box = root->AddComponent<BoxLikeHandler>();
    box->RotationAxe = lid->transform();
    box->Door = lid->transform();
    box->IsClosed = closed;
    return box;
  }
  float Angle() { return lid->GetComponent<engine::HingeJoint>()->angle(); }
  engine::GameObject* root = nullptr;
  engine::GameObject* lid = nullptr;
};

TEST_F(BoxTest, TheLidFreezesOpenAfter0775SecondsAndFallsShutInOneSecond) {
  BoxLikeHandler* box = Make(true);
  EXPECT_EQ(lid->tag(), "Case");
  box->StartCoroutine(box->Open());
  // The samples at 0.7 s and 0.8 s bracket the 0.775 s after which the lid is frozen and reported
  // open.
  t.StepSeconds(0.7);
  EXPECT_TRUE(box->IsClosed);
  EXPECT_FALSE(box->CanClick);
  t.StepSeconds(0.1);
  EXPECT_FALSE(box->IsClosed);
  EXPECT_TRUE(box->CanClick);
  auto* body = lid->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body->isKinematic());
  const float open = Angle();
  EXPECT_GT(std::fabs(open), 40.0f);
  t.StepSeconds(0.5);
  // The body is kinematic again, so neither the motor nor gravity may change the angle during this
  // wait.
  EXPECT_NEAR(Angle(), open, 0.5f);  // frozen where the motor left it

  box->StartCoroutine(box->Close());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  // Sampled at 0.9 s and 1.05 s to bracket the one second that closing takes.
  t.StepSeconds(0.9);
  EXPECT_FALSE(box->IsClosed);
  t.StepSeconds(0.15);
  EXPECT_TRUE(box->IsClosed);
  // The flag changes by time, so the angle is checked as well to show that the lid really came
  // down.
  EXPECT_LT(std::fabs(Angle()), 10.0f);
  EXPECT_FALSE(body->isKinematic());
}

}  // namespace
