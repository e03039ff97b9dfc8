// Trigger enter and leave: once per contact, on both objects, with the rules
// for bodies, switched-off colliders and deactivated objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "physics_scene.h"
#include "tests/support/test_run.h"

namespace {

using engine::Collider;
using engine::Vec3;
using physics_test::Body;
using physics_test::Box;

// Writes every trigger callback it receives as "<own object> enter|exit <other object>".
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider* other) override {
    log_->push_back(gameObject()->name() + " enter " + other->gameObject()->name());
  }
  void OnTriggerExit(Collider* other) override {
    log_->push_back(gameObject()->name() + " exit " + other->gameObject()->name());
  }

 private:
  std::vector<std::string>* log_;
};

// Walks its object along +x at 2 m/s by setting the transform, like the player.
class Walker : public engine::Component {
 public:
  void Update() override { transform()->Translate({2.0f * engine::Time::deltaTime(), 0, 0}, true); }
};

class TriggersTest : public ::testing::Test {
 protected:
  engine::GameObject* Volume(const std::string& name, Vec3 at) {
    auto* v = Box(name, at, {1, 2, 1});
    v->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    v->AddComponent<Recorder>(&events);
    return v;
  }
  engine::GameObject* Walking(const std::string& name, Vec3 at, bool withBody) {
    auto* w = Box(name, at, {0.5f, 1.8f, 0.5f});
    if (withBody) Body(w, false, false);
    w->AddComponent<Recorder>(&events);
    w->AddComponent<Walker>();
    return w;
  }
  keyhouse_test::TestRun t;
  std::vector<std::string> events;
};

TEST_F(TriggersTest, BodyWalkingThroughAVolumeEntersOnceAndLeavesOnceOnBothSides) {
  Volume("DoorWay", {0, 0, 0});
  Walking("Player", {-3, 0, 0}, true);
  // Contact from x -0.75 (after 1.125 s) to x 0.75 (after 1.875 s).
  t.StepSeconds(1.0);
  EXPECT_TRUE(events.empty());
  t.StepSeconds(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"DoorWay enter Player", "Player enter DoorWay"}));
  t.StepSeconds(2.0);
  EXPECT_EQ(events, (std::vector<std::string>{"DoorWay enter Player", "Player enter DoorWay", "DoorWay exit Player",
                                              "Player exit DoorWay"}));
}

TEST_F(TriggersTest, APairNeedsABodyOnOneSideAndAKinematicOneCounts) {
  Volume("Static", {0, 0, 0});
  Walking("NoBody", {-2, 0, 0}, false);
  t.StepSeconds(2.0);
  EXPECT_TRUE(events.empty());
  // The volume itself may carry the body: the door way's trigger is a child of
  // a door with a kinematic body.
  auto* door = engine::GameObject::Create("Door");
  Body(door, true, false);
  auto* way = Volume("KinematicWay", {6, 0, 0});
  way->transform()->SetParent(door->transform());
  door->AddComponent<Recorder>(&events);
  engine::GameObject::Find("NoBody")->transform()->setPosition({5.5f, 0, 0});
  t.Step(2);
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"Door enter NoBody", "KinematicWay enter NoBody", "NoBody enter KinematicWay"}));
}

TEST_F(TriggersTest, CollidersOfOneBodyAreNoPair) {
  auto* player = Walking("Player", {0, 0, 0}, true);
  auto* sensor = Box("Sensor", {0, 0, 0}, {1, 1, 1}, player->transform());
  sensor->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  sensor->AddComponent<Recorder>(&events);
  t.Step(10);
  EXPECT_TRUE(events.empty());
}

TEST_F(TriggersTest, SwitchingOffInsideLeavesAndSwitchingOnEntersAgain) {
  auto* way = Volume("Way", {0, 0, 0});
  auto* body = Box("Body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(body, true);
  body->AddComponent<Recorder>(&events);
  t.Step(2);
  ASSERT_EQ(events.size(), 2u);
  events.clear();

  // The volume's collider switched off: both objects are still active and hear it.
  way->GetComponent<engine::BoxCollider>()->setEnabled(false);
  t.Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"Way exit Body", "Body exit Way"}));
  events.clear();
  way->GetComponent<engine::BoxCollider>()->setEnabled(true);
  t.Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"Way enter Body", "Body enter Way"}));  // ids kept
  events.clear();

  // The body's object deactivated: only the volume hears that it left.
  body->SetActive(false);
  t.Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"Way exit Body"}));
  events.clear();

  // Off and on again before any step: no contact was lost, nothing is heard.
  body->SetActive(true);
  t.Step(2);
  events.clear();
  way->GetComponent<engine::BoxCollider>()->setEnabled(false);
  way->GetComponent<engine::BoxCollider>()->setEnabled(true);
  t.Step(2);
  EXPECT_TRUE(events.empty());

  // A destroyed body ends its contact without a dangling "other".
  engine::Destroy(body);
  t.Step(3);
  EXPECT_TRUE(events.empty());
}

// Disables its own collider on the first contact, as a room trigger that fires once.
class FireOnce : public engine::Component {
 public:
  int entered = 0;
  void OnTriggerEnter(Collider*) override {
    ++entered;
    GetComponent<engine::BoxCollider>()->setEnabled(false);
  }
};

TEST_F(TriggersTest, AVolumeThatSwitchesItselfOffInItsCallbackFiresOnce) {
  auto* room = Box("Room", {0, 0, 0}, {1, 1, 1});
  room->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* once = room->AddComponent<FireOnce>();
  auto* walker = Walking("Player", {-2, 0, 0}, true);
  t.StepSeconds(4);
  walker->transform()->setPosition({-2, 0, 0});
  t.StepSeconds(4);
  EXPECT_EQ(once->entered, 1);
}

}  // namespace
