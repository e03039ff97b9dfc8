// Doors: the swing, the shake, the door-way volumes with the player and the
// enemy, and the bathroom trigger.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "game/enemy/ai_controller.h"
#include "game/objects/door.h"
#include "game/objects/door_detector.h"
#include "game/objects/enter_room_trigger.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::Door;
using ravo_games::DoorDetector;
using ravo_games::DoorDir;

// Checks a door's swing and shake, the two trigger volumes in its way, and the trigger that shuts
// and locks the bathroom. A test builds a door with MakeDoor, then calls it directly or moves a
// Walker into a volume, steps the run, and reads the result from the door's flags, its yaw or the
// event bus. CanClick is false while a swing runs, and IsClosed changes when the swing ends, so a
// wait of 1.1 s covers a whole one-second swing. Bodies start out of reach and get a few frames
// after a move for the contact to be noticed.
class DoorsTest : public objects_test::ObjectsTest {
 protected:
  // A room door at `at` turned by `yaw`; the door way's volumes 1 m in front of and behind it.
  Door* MakeDoor(Vec3 at, float yaw = 0, DoorDir dir = DoorDir::Right, bool tapped = false,
                 Vec3 offset = Vec3(0, 0, 1)) {
    // The fields below are set while the batch is open, and the door's set-up has run by the time
    // it closes on return: tests find the volumes at `offset` without stepping a frame. Without
    // the batch, set-up could run before the fields are filled.
    engine::Construction batch;
    auto* leaf = engine::GameObject::Create("Door");
    leaf->transform()->setPosition(at);
    leaf->transform()->setEulerAngles(Vec3(0, yaw, 0));
    auto* door = leaf->AddComponent<Door>();
    door->doorDir = dir;
    door->UseRaycast = tapped;
    // Starts unlocked, so the bathroom tests can tell that the trigger was what set it.
    door->NeedKey = false;
    door->TriggerColliderPos = offset;
    return door;
  }
  // The player's stand-in: a "Player"-tagged box on a kinematic body, moved by code.
  engine::GameObject* Walker(const char* tag, Vec3 at, float yaw = 0) {
    // Compared as a std::string because == on two char pointers would compare addresses. The name
    // matters too: the door-way test looks for "PlayerBody" in the log.
    auto* body = Box(tag == std::string("Player") ? "PlayerBody" : "EnemyBody", at, Vec3(0.5f, 1.8f, 0.5f));
    body->setTag(tag);
    body->transform()->setEulerAngles(Vec3(0, yaw, 0));
    body->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    return body;
  }
  // Compare this through AngleGap, since -90 and 270 are the same heading; plain equality is kept
  // for checking that a door has not moved between two readings.
  static float Yaw(const Door* d) { return d->transform()->localEulerAngles().y; }
  // Looked up afresh on each call. A test that needs a particular side should ask IsInside instead
  // of trusting the order.
  std::vector<DoorDetector*> Volumes(Door* d) { return d->gameObject()->GetComponentsInChildren<DoorDetector>(); }
};

TEST_F(DoorsTest, ASwingTurnsAbout90DegreesInASecondTowardsItsSideAndBack) {
  struct Case {
    DoorDir dir;
    float open;
  };
  for (const Case& c : {Case{DoorDir::Right, -90.0f}, Case{DoorDir::Left, 90.0f}}) {
    Door* door = MakeDoor(Vec3(0, 0, 4), 0, c.dir);
    door->Open();
    t.StepSeconds(1.1);
    const float turned = objects_test::AngleGap(Yaw(door), 0);
    // The swing ends on a whole frame. At 90 degrees a second and 60 frames a second a frame turns
    // 1.5 degrees, so the end may lie up to 91.5.
    EXPECT_GE(turned, 90.0f);
    EXPECT_LE(turned, 91.5f);
    EXPECT_LT(objects_test::AngleGap(Yaw(door), c.open), 2.0f);
    door->Close();
    t.StepSeconds(1.1);
    // Both swings may be off by a frame, 1.5 degrees each, which gives the 3 degrees allowed here.
    EXPECT_LT(objects_test::AngleGap(Yaw(door), 0), 3.0f);
    engine::Destroy(door->gameObject());
  }
}

TEST_F(DoorsTest, ASwingStandsStillAtTimeScaleZero) {
  Door* door = MakeDoor(Vec3(0, 0, 4));
  door->Open();
  t.StepSeconds(0.5);
  const float halfway = Yaw(door);
  engine::Time::setTimeScale(0);
  // Two seconds would finish the swing twice over if it ran on real time instead of scaled time.
  t.StepSeconds(2);
  EXPECT_FLOAT_EQ(Yaw(door), halfway);
  EXPECT_FALSE(door->CanClick);
  engine::Time::setTimeScale(1);
  // With the 0.5 s before the pause this makes 1.1 s of scaled time, enough to finish; a swing
  // dropped by the pause would stay halfway with CanClick false.
  t.StepSeconds(0.6);
  EXPECT_TRUE(door->CanClick);
  EXPECT_GE(objects_test::AngleGap(Yaw(door), 0), 90.0f);
}

TEST_F(DoorsTest, CanClickAndIsClosedChangeTogetherWhenTheSwingEndsReportedAtBothEnds) {
  std::vector<std::pair<bool, int>> reports;
  bus()->onClosetBtnClicked.Add([&](bool statue, std::int32_t i) { reports.emplace_back(statue, i); });
  Door* door = MakeDoor(Vec3(0, 0, 4));
  door->index = 1;
  EXPECT_TRUE(door->CanClick);
  door->Open();
  // The first report comes from within Open, before a frame has run: false for the start, with the
  // index set above.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], std::make_pair(false, 1));
  // Leaves the loop on the very frame CanClick returns, so the checks below prove that IsClosed
  // and the second report changed on that same frame. The limit of 70 frames is just over the 60
  // of a swing and keeps a stuck door from hanging the test.
  for (int frame = 0; frame < 70 && !door->CanClick; ++frame) {
    EXPECT_TRUE(door->IsClosed);
    t.Step();
  }
  EXPECT_TRUE(door->CanClick);
  EXPECT_FALSE(door->IsClosed);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], std::make_pair(true, 1));
}

TEST_F(DoorsTest, AShakeLastsAThirdOfASecondAndLeavesTheDoorWhereItWas) {
  std::vector<bool> shakes;
  bus()->onDoorShake.Add([&](bool b) { shakes.push_back(b); });
  Door* door = MakeDoor(Vec3(0, 0, 4), 30);
  const engine::Quat before = door->transform()->rotation();
  door->StartCoroutine(door->Shake());
  // The coroutine runs up to its first wait as soon as it is started, so the opening report is
  // there without a step.
  EXPECT_EQ(shakes, std::vector<bool>{false});
  EXPECT_TRUE(door->IsShaking());
  t.StepSeconds(0.25);
  EXPECT_EQ(shakes.size(), 1u);
  // Now 0.35 s in, just past a third of a second; the check at 0.25 s fell short of it.
  t.StepSeconds(0.1);
  EXPECT_EQ(shakes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(door->IsShaking());
  // Forward alone would miss a leftover roll about that axis, so up is compared as well; together
  // they fix the whole rotation.
  EXPECT_LT(engine::Angle(door->transform()->rotation() * engine::kForward, before * engine::kForward), 1e-3f);
  EXPECT_LT(engine::Angle(door->transform()->rotation() * engine::kUp, before * engine::kUp), 1e-3f);
}

TEST_F(DoorsTest, AButtonDoorLaysTwoFlatWorldAlignedVolumesAtItsOffsetAndItsMirror) {
  // The door is turned by 90 degrees so that a volume merely inheriting its rotation would fail
  // the world alignment check, and the sideways 0.5 shows that the mirror flips z and keeps x.
  Door* door = MakeDoor(Vec3(0, 0, 4), 90, DoorDir::Right, false, Vec3(0.5f, 0, 1));
  auto volumes = Volumes(door);
  ASSERT_EQ(volumes.size(), 2u);
  for (DoorDetector* v : volumes) {
    EXPECT_EQ(v->gameObject()->name(), "DoorTrigger");
    EXPECT_EQ(v->gameObject()->tag(), "Door_Trigger");
    auto* box = v->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vec3(2, 0.1f, 1.8f));
    EXPECT_LT(engine::Angle(v->transform()->forward(), engine::kForward), 1e-3f);  // aligned with the world
    EXPECT_EQ(v->transform()->localPosition(), Vec3(0.5f, 0, v->IsInside ? 1.0f : -1.0f));
  }
  EXPECT_NE(volumes[0]->IsInside, volumes[1]->IsInside);
  // A tapped door lays none.
  EXPECT_TRUE(Volumes(MakeDoor(Vec3(5, 0, 4), 0, DoorDir::Right, true)).empty());
}

TEST_F(DoorsTest, ThePlayerEnteringAndLeavingADoorWayIsReportedWithTheDoor) {
  std::vector<Door*> entered;
  int left = 0;
  bus()->onDoorWayTriggerEnter.Add([&](Door* d) { entered.push_back(d); });
  bus()->onDoorWayTriggerExit.Add([&] { ++left; });
  Door* door = MakeDoor(Vec3(0, 0, 4));
  auto* player = Walker("Player", Vec3(10, 0, 0));
  t.Step(2);
  // The centre of the volume in front. It spans z 4.1 to 5.9 and the one behind 2.1 to 3.9, so the
  // body, z 4.75 to 5.25, touches one volume and a single entry is reported.
  player->transform()->setPosition(Vec3(0, 0, 5));
  t.Step(3);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0], door);
  EXPECT_TRUE(t.Logged("PlayerBody"));
  // Which of the two volumes comes first is left open; one of them must now be facing the door.
  EXPECT_TRUE(Volumes(door)[0]->Facing() == door || Volumes(door)[1]->Facing() == door);
  player->transform()->setPosition(Vec3(10, 0, 0));
  t.Step(3);
  EXPECT_EQ(left, 1);
}

TEST_F(DoorsTest, AContactSwitchesTheWaysTriggersOffAndBackOnEightAndAHalfSecondsLater) {
  Door* door = MakeDoor(Vec3(0, 0, 4));
  // A volume with a trigger of its own: a contact switches the door's first
  // child (here a panel of the leaf) off, for a while.
  DoorDetector* volume = Volumes(door)[0];
  engine::GameObject::Create("Inner", volume->transform())->setTag("Door_Trigger");
  engine::GameObject* first = engine::GameObject::Create("Panel", door->transform());
  first->transform()->SetAsFirstSibling();
  auto* player = Walker("Player", Vec3(10, 0, 0));
  t.Step(2);
  player->transform()->setPosition(volume->transform()->position());
  t.Step(3);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(volume->IsInvoking("EnableTriggers"));
  // Brings the time since the contact to about 8.25 s, and the next wait to about 8.75 s, so the
  // two checks enclose the 8.5 s.
  t.StepSeconds(8.2);
  EXPECT_FALSE(first->activeSelf()) << "back on before 8.5 s";
  t.StepSeconds(0.5);
  EXPECT_TRUE(first->activeSelf()) << "not back on after 8.5 s";
  EXPECT_FALSE(volume->IsInvoking("EnableTriggers"));
}

TEST_F(DoorsTest, TheEnemyOpensAShutDoorOnlyWhenHeadingIntoTheWay) {
  struct Case {
    bool inside;
    float yaw;
    bool opens;
  };
  // The windows' edges, just inside and just outside: 45..135 degrees on the
  // positive side, 200..315 on the other, both open.
  const Case cases[] = {{true, 90, true},     {true, 180, false},   {true, 40, false},   {true, 44.5f, false},
                        {true, 45.5f, true},  {true, 134.5f, true}, {true, 135.5f, false},
                        {false, 250, true},   {false, 90, false},   {false, 320, false}, {false, 199.5f, false},
                        {false, 200.5f, true}, {false, 314.5f, true}, {false, 315.5f, false}};
  float x = 0;
  for (const Case& c : cases) {
    Door* door = MakeDoor(Vec3(x, 0, 10));
    // Waits 20 m below the way with its heading already set, because the heading counts at the
    // moment of contact.
    auto* enemy = Walker("Enemy", Vec3(x, -20, 10), c.yaw);
    auto* ai = enemy->AddComponent<ravo_games::AIController>();
    t.Step(2);
    enemy->transform()->setPosition(Vec3(x, 0, 10 + (c.inside ? 1.0f : -1.0f)));
    t.Step(3);
    // A swing has just begun if CanClick is false; IsClosed would still read true here and is
    // checked after the swing.
    EXPECT_EQ(!door->CanClick, c.opens) << c.inside << " " << c.yaw;
    // An enemy that opens a door has a Resume call pending; one that does not open it has none.
    EXPECT_EQ(ai->IsInvoking("Resume"), c.opens) << c.inside << " " << c.yaw;
    t.StepSeconds(1.1);
    EXPECT_EQ(door->IsClosed, !c.opens) << c.inside << " " << c.yaw;
    // Earlier doors and enemies stay in the scene, so the next pair is set 6 m away, clear of
    // volumes 2 m wide.
    x += 6;
  }
}

TEST_F(DoorsTest, TheEnemyLeavesAnOpenDoorAsItIs) {
  Door* door = MakeDoor(Vec3(0, 0, 10));
  door->Open();
  t.StepSeconds(1.1);
  ASSERT_FALSE(door->IsClosed);
  const float open = Yaw(door);
  // The volumes turned with the leaf: put the enemy in the inside one, heading through.
  DoorDetector* inside = Volumes(door)[0]->IsInside ? Volumes(door)[0] : Volumes(door)[1];
  // Heading 90 on the inside opens a shut door, so here only the door being open can hold the
  // swing back.
  auto* enemy = Walker("Enemy", Vec3(0, -20, 0), 90);
  auto* ai = enemy->AddComponent<ravo_games::AIController>();
  t.Step(2);
  enemy->transform()->setPosition(inside->transform()->position());
  t.Step(3);
  t.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(Yaw(door), open);
  EXPECT_TRUE(door->CanClick);
  EXPECT_FALSE(ai->IsInvoking("Resume"));
}

TEST_F(DoorsTest, EnteringTheBathroomShutsItsDoorOnceAndLocksItToTheKeys) {
  Door* door = MakeDoor(Vec3(0, 0, 4));
  door->Open();
  t.StepSeconds(1.1);
  auto* room = Box("BathroomTrigger", Vec3(0, 0, 10), Vec3(2, 2, 2));
  room->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* trigger = room->AddComponent<ravo_games::EnterRoomTrigger>();
  trigger->door = door;
  auto* player = Walker("Player", Vec3(20, 0, 0));
  t.Step(2);
  player->transform()->setPosition(Vec3(0, 0, 10));
  t.Step(3);
  // Seen before the swing ends: the door is already closing, needs a key, and the trigger's
  // collider is off, which is what keeps a second entry from counting.
  EXPECT_FALSE(door->CanClick);
  EXPECT_TRUE(door->NeedKey);
  EXPECT_FALSE(room->GetComponent<engine::BoxCollider>()->enabled());
  t.StepSeconds(1.1);
  EXPECT_TRUE(door->IsClosed);
  const float shut = Yaw(door);
  // Out and in again: nothing more happens.
  player->transform()->setPosition(Vec3(20, 0, 0));
  t.Step(3);
  player->transform()->setPosition(Vec3(0, 0, 10));
  t.Step(3);
  // A second swing would show here as a false CanClick, and after the wait as a changed yaw.
  EXPECT_TRUE(door->CanClick);
  t.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(Yaw(door), shut);
}

TEST_F(DoorsTest, EnteringTheBathroomThroughAShutDoorLeavesItShutAndLocksIt) {
  Door* door = MakeDoor(Vec3(0, 0, 4));
  // Taken before the trigger is met, as the yaw the door must still have at the end.
  const float shut = Yaw(door);
  auto* room = Box("BathroomTrigger", Vec3(0, 0, 10), Vec3(2, 2, 2));
  room->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  room->AddComponent<ravo_games::EnterRoomTrigger>()->door = door;
  auto* player = Walker("Player", Vec3(20, 0, 0));
  t.Step(2);
  player->transform()->setPosition(Vec3(0, 0, 10));
  t.Step(3);
  EXPECT_TRUE(door->CanClick);  // nothing to swing: it would turn on through the wall
  EXPECT_TRUE(door->NeedKey);
  t.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(Yaw(door), shut);
}

}  // namespace
