// Trigger enter and leave: once per contact, on both objects, with the rules
// for bodies, switched-off colliders and deactivated objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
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

TEST_F(TriggersTest, StandingOverlapsBeginAndEndAsABodyComesGoesOrIsLeft) {
  // Nothing moves: only a body added, removed, or a volume parented off its
  // body's object makes or breaks the pair.
  struct Case {
    const char* what;
    bool bodyFirst;  // the box carries a kinematic body from the start
    bool volumeOnBox;  // the volume is a child of the box's object
    void (*change)(engine::GameObject* box, engine::GameObject* volume);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a body comes", false, false,
       [](engine::GameObject* box, engine::GameObject*) { Body(box, true, false); },
       {"Box enter Volume", "Volume enter Box"}},
      {"the body goes", true, false,
       [](engine::GameObject* box, engine::GameObject*) {
         engine::Run::Current().Destroy(box->GetComponent<engine::Rigidbody>());
       },
       {"Box exit Volume", "Volume exit Box"}},
      {"the volume leaves the body's object", true, true,
       [](engine::GameObject*, engine::GameObject* volume) { volume->transform()->SetParent(nullptr); },
       {"Box enter Volume", "Volume enter Box"}},
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 20;
    auto* box = Box("Box", {x, 0, 0}, {1, 1, 1});
    box->AddComponent<Recorder>(&events);
    if (c.bodyFirst) Body(box, true, false);
    auto* volume = Volume("Volume", {x, 0, 0.3f});
    if (c.volumeOnBox) volume->transform()->SetParent(box->transform());
    t.Step(3);
    events.clear();
    c.change(box, volume);
    t.Step(3);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, c.expected) << c.what;
    events.clear();
    engine::Run::Current().Destroy(box);
    engine::Run::Current().Destroy(volume);
    t.Step(1);
    events.clear();
  }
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

// Keeps the contacts its object hears, as "<lower name>|<higher name>".
class ContactSet : public engine::Component {
 public:
  explicit ContactSet(std::set<std::string>* heard) : heard_(heard) {}
  void OnTriggerEnter(Collider* other) override { heard_->insert(Key(other)); }
  void OnTriggerExit(Collider* other) override { heard_->erase(Key(other)); }

 private:
  std::string Key(Collider* other) const {
    const std::string& a = gameObject()->name();
    const std::string& b = other->gameObject()->name();
    return a < b ? a + "|" + b : b + "|" + a;
  }
  std::set<std::string>* heard_;
};

// The contacts the rules call for, from the shapes themselves: one side a
// trigger, a body on at least one side, never two colliders of one body.
std::set<std::string> ContactsByShape(const std::vector<Collider*>& all) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      Collider* a = all[i];
      Collider* b = all[j];
      if (!a->isTrigger() && !b->isTrigger()) continue;
      if (!a->attachedRigidbody() && !b->attachedRigidbody()) continue;
      if (!engine::shapes::Overlap(a->WorldVolume(), b->WorldVolume())) continue;
      const std::string& x = a->gameObject()->name();
      const std::string& y = b->gameObject()->name();
      out.insert(x < y ? x + "|" + y : y + "|" + x);
    }
  return out;
}

// The trigger pass only searches again for colliders whose boxes changed; what
// it reports must still be what the shapes say after every step, through
// moves smaller than a box's slack, long rests (the colliders count as still
// again), jumps across the field and colliders turning trigger or solid.
TEST_F(TriggersTest, ContactsHeardMatchTheShapesThatMeetThroughMovesRestsJumpsAndSwitches) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {  // a small generator of our own: the same on every standard library
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto spot = [&] { return Vec3(next() * 6 - 3, next() * 2 - 1, next() * 6 - 3); };
  std::set<std::string> heard;
  std::vector<Collider*> colliders;
  std::vector<engine::GameObject*> movers;
  for (int i = 0; i < 24; ++i) {
    const std::string name = "C" + std::to_string(i);
    engine::GameObject* o = i % 3 == 2 ? physics_test::Ball(name, spot(), 0.2f + next() * 0.5f)
                                       : Box(name, spot(), Vec3(0.3f + next(), 0.3f + next(), 0.3f + next()));
    Collider* c = o->GetComponent<Collider>();
    c->setIsTrigger(i % 2 == 0);
    if (i % 4 != 0) Body(o, true, false);  // kinematic: only the test moves it
    if (i % 6 != 5) movers.push_back(o);
    o->AddComponent<ContactSet>(&heard);
    colliders.push_back(c);
  }
  int mismatches = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    const bool resting = frame % 400 >= 220;  // 180 frames: longer than a collider takes to count as still
    if (!resting) {
      for (engine::GameObject* o : movers) {
        const float roll = next();
        engine::Transform* tr = o->transform();
        if (roll < 0.35f) tr->setPosition(tr->position() + (Vec3(next(), next(), next()) - 0.5f) * 0.06f);
        else if (roll < 0.45f) tr->setPosition(tr->position() + (Vec3(next(), next(), next()) - 0.5f));
        else if (roll < 0.47f) tr->setPosition(spot());
        else if (roll < 0.48f) tr->setRotation(glm::angleAxis(next() * 6.28f, glm::normalize(Vec3(1, next(), 0))));
      }
      if (frame % 97 == 13) {
        Collider* c = colliders[static_cast<std::size_t>(next() * 23.99f)];
        c->setIsTrigger(!c->isTrigger());
      }
    }
    const std::int64_t steps = engine::Physics::StepCount();
    t.Step();
    if (engine::Physics::StepCount() == steps) continue;  // no step ran this frame
    const std::set<std::string> expected = ContactsByShape(colliders);
    if (heard != expected && ++mismatches <= 3)
      ADD_FAILURE() << "frame " << frame << ": heard " << heard.size() << " contacts, the shapes meet in "
                    << expected.size();
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(heard.size(), 0u);  // the field ends with contacts to hear
}

}  // namespace
