// The tap dispatcher: one branch per tag, taken through a real tap at the
// screen centre, where the object under test stands in front of the camera.

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_factory.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/objects/box_like_handler.h"
#include "game/objects/door.h"
#include "game/objects/drawer.h"
#include "game/level/key_detector.h"
#include "game/level/ui_manager.h"
#include "game/objects/sofa_handler.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::Door;
using ravo_games::KeyDetector;

// Sends real taps through the screen centre and checks what the detector does with the object they
// hit. The fixture resumes a stored level whose key need is known, and each test puts its object
// in the tap's way, taps, and steps time on until the motion is over. Results show in the shared
// key count, in the events on the bus and in the state of the tapped object. A second object left
// at the centre would take the tap instead, so tests that use several in turn remove each one
// first.
constexpr int kNeededKeys = 2;
// Not 0, which is what Stored() gives when nothing is stored, so both a lost and a changed value
// would show.
constexpr int kStoredLevel = 3;

class KeyDetectorTest : public objects_test::ObjectsTest {
 protected:
  KeyDetectorTest() {
    // Written before the level manager is created, so that it resumes at this level.
    engine::PlayerPrefs::SetInt("currentLevelId", kStoredLevel);
    engine::Construction batch;
    auto* player = engine::GameObject::Create("Player");
    player->AddComponent<ravo_games::Inventory>()->key = key;
    auto* start = engine::GameObject::Create("Start");
    start->transform()->setPosition(Vec3(0, 0, -30));
    auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<ravo_games::LevelManager>();
    // The levels before need one key each, so the resumed level carries none
    // over and the count starts where the detector sets it.
    for (int i = 0; i < kStoredLevel; ++i) levels->lvl.push_back({start->transform(), 1, 60, false});
    // Follows the three entries from the loop, so it has index 3, the stored level, and its need
    // of 2 keys is the one in force.
    levels->lvl.push_back({start->transform(), kNeededKeys, 60, false});
    levels->Player = player;
    detector = engine::GameObject::Create("KeyDetector")->AddComponent<KeyDetector>();
    detector->inventory = player->GetComponent<ravo_games::Inventory>();
    // Left at 5 on purpose: the first test finds 0, which proves that the count is reset at the
    // start.
    key->count = 5;  // a count left from an earlier scene
  }
  // Runs the first step before each test body, so the count is already reset when a test sets its
  // own.
  void SetUp() override { t.Step(); }

  // A tapped door in front of the camera: tapped on its body, or on its handle.
  Door* MakeDoor(bool handle, bool needKey) {
    engine::Construction batch;
    auto* leaf = engine::GameObject::Create("Door");
    leaf->transform()->setPosition(Vec3(0, 0, 3));
    // Placed relative to the leaf, which puts it at z = 2.9, a little in front of the door.
    if (handle) Box("Handle", Vec3(0, 0, -0.1f), Vec3(0.3f, 0.3f, 0.1f), leaf->transform());
    auto* door = leaf->AddComponent<Door>();
    door->UseRaycast = true;
    door->UseHandle = handle;
    door->NeedKey = needKey;
    return door;
  }
  int Stored() { return engine::PlayerPrefs::GetInt("currentLevelId", 0); }

  std::shared_ptr<ravo_games::Key> key = std::make_shared<ravo_games::Key>();
  KeyDetector* detector = nullptr;
};

TEST_F(KeyDetectorTest, TheCountStartsAtZeroAndATappedKeyCountsOnceAndGoesAtTheEndOfTheFrame) {
  EXPECT_EQ(key->count, 0);
  int collected = 0;
  bus()->onKeyCollected.Add([&] { ++collected; });
  auto* item = Box("Key", Vec3(0, 0, 3), Vec3(0.3f, 0.3f, 0.3f));
  item->setTag("Key");
  // A weak reference turns false once the object is destroyed; a plain pointer would be left
  // dangling and could not be asked.
  engine::WeakRef<engine::GameObject> ref = item;
  TapCentre();
  EXPECT_EQ(key->count, 1);
  EXPECT_EQ(collected, 1);
  EXPECT_FALSE(ref);
  TapCentre();  // nothing left to hit
  EXPECT_EQ(key->count, 1);
}

TEST_F(KeyDetectorTest, ATapThroughAnOnScreenButtonCollectsTheKeyBehindIt) {
  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("Canvas");
  // Large enough to cover the screen centre. One tap must both click it and take the key, so a
  // button does not shield what lies behind it, whereas the panels in the next test do.
  auto* button = engine::CreateButton(canvas->transform(), "Big", "", {0.5f, 0.5f}, {0, 0}, {600, 600});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Box("Key", Vec3(0, 0, 3), Vec3(0.3f, 0.3f, 0.3f))->setTag("Key");
  TapCentre();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(key->count, 1);
}

TEST_F(KeyDetectorTest, ATapOnAPanelOverPlayReachesNothingBehindItAndPlayTakesTapsAgainWhenItGoes) {
  auto* ui = engine::GameObject::Create("UIManager")->AddComponent<ravo_games::UIManager>();
  using Panel = engine::WeakRef<engine::GameObject> ravo_games::UIManager::*;
  // Pointers to members let one loop run the same check on three different fields of the
  // interface.
  const std::pair<const char*, Panel> panels[] = {{"pause", &ravo_games::UIManager::pausePanel},
                                                  {"game over", &ravo_games::UIManager::GameOverPanel},
                                                  {"end", &ravo_games::UIManager::EndPanel}};
  int expected = 0;
  for (const auto& [what, field] : panels) {
    SCOPED_TRACE(what);
    // A bare object with no image: being active is enough to block the tap, and no drawn area is
    // involved.
    auto* panel = engine::GameObject::Create(what);
    ui->*field = panel;
    Box("Key", Vec3(0, 0, 3), Vec3(0.3f, 0.3f, 0.3f))->setTag("Key");
    TapCentre();
    EXPECT_EQ(key->count, expected) << "the key behind the panel was taken";
    panel->SetActive(false);
    // The first tap left the key in place, so this one takes it. The count goes to 1, 2 and 3 over
    // the three rounds, and the spot is free for the next key.
    TapCentre();
    EXPECT_EQ(key->count, ++expected);
  }
}

TEST_F(KeyDetectorTest, ADrawerTapReportsTheDrawerOnTheParentThenOnTheObjectElseNone) {
  std::vector<ravo_games::Drawer*> hits;
  bus()->onDrawerHit.Add([&](ravo_games::Drawer* d) { hits.push_back(d); });
  auto* drawer = engine::GameObject::Create("Drawer");
  drawer->transform()->setPosition(Vec3(0, 0, 3));
  auto* knob = Box("Knob", Vec3(0, 0, 0), Vec3(0.3f, 0.3f, 0.3f), drawer->transform());
  auto* onParent = drawer->AddComponent<ravo_games::Drawer>();
  TapCentre();
  // Without a parent the lookup has to fall back on the tapped object itself, which gets its own
  // Drawer next.
  knob->transform()->SetParent(nullptr);
  auto* onSelf = knob->AddComponent<ravo_games::Drawer>();
  TapCentre();
  engine::Destroy(onSelf);
  // Destruction takes effect with the step; a tap before it could still find the component.
  t.Step();
  TapCentre();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], onParent);
  EXPECT_EQ(hits[1], onSelf);
  // With no Drawer in either place the event is still raised, carrying null, so listeners must be
  // ready for that.
  EXPECT_EQ(hits[2], nullptr);
}

TEST_F(KeyDetectorTest, ADoorBodyTapOpensWithExactlyTheKeysAndStoresNothing) {
  struct Case {
    int keys;
    bool opens;
  };
  // 1, 2 and 3 keys around a need of 2: the match is exact, so a surplus key keeps the door shut.
  for (const Case& c : {Case{kNeededKeys - 1, false}, Case{kNeededKeys, true}, Case{kNeededKeys + 1, false}}) {
    Door* door = MakeDoor(false, false);  // NeedKey is not consulted on the body
    key->count = c.keys;
    TapCentre();
    // A door in mid-swing refuses clicks, so CanClick being false right after the tap means that
    // it has started.
    EXPECT_EQ(!door->CanClick, c.opens) << c.keys;
    t.StepSeconds(1.1);
    EXPECT_EQ(door->IsClosed, !c.opens) << c.keys;
    // A tap on the door opens it without storing a level, unlike the on-screen door button.
    EXPECT_EQ(Stored(), kStoredLevel) << c.keys;
    // Clears the screen centre, or the next round's tap could hit the old door.
    engine::Destroy(door->gameObject());
    t.Step();
  }
}

TEST_F(KeyDetectorTest, AnOpenDoorClosesOnATapWhateverTheKeysAndASwingingOneIgnoresIt) {
  Door* door = MakeDoor(false, true);
  key->count = kNeededKeys;
  TapCentre();
  TapCentre();  // mid-swing: not queued
  // Had the second tap been queued, the door would be closing or shut again by now.
  t.StepSeconds(1.1);
  EXPECT_FALSE(door->IsClosed);
  // No keys at all, to show that closing does not ask for them.
  key->count = 0;
  TapCentre();
  t.StepSeconds(1.1);
  EXPECT_TRUE(door->IsClosed);
  EXPECT_EQ(Stored(), kStoredLevel);
}

TEST_F(KeyDetectorTest, AHandleTapOpensADoorWithoutKeysUnlessItNeedsThem) {
  Door* free = MakeDoor(true, false);
  // The test never sets this tag on the handle it built; setting up the door does, and the
  // detector picks its branch by it.
  EXPECT_EQ(free->Handle()->tag(), "Door_Handle");
  TapCentre();
  t.StepSeconds(1.1);
  EXPECT_FALSE(free->IsClosed);
  engine::Destroy(free->gameObject());
  t.Step();

  Door* locked = MakeDoor(true, true);
  // The count is 0 here, so the handle that opened the first door must fail on this one.
  TapCentre();
  t.StepSeconds(1.1);
  EXPECT_TRUE(locked->IsClosed);
  key->count = kNeededKeys;
  TapCentre();
  t.StepSeconds(1.1);
  EXPECT_FALSE(locked->IsClosed);
  EXPECT_EQ(Stored(), kStoredLevel);
}

TEST_F(KeyDetectorTest, ADoorThatIsNotTappedIgnoresTaps) {
  Door* door = MakeDoor(false, false);
  door->UseRaycast = false;
  // Exactly the right number of keys, so that the switched-off flag is the one reason left for the
  // door to stay shut.
  key->count = kNeededKeys;
  TapCentre();
  t.StepSeconds(1.1);
  EXPECT_TRUE(door->IsClosed);
}

TEST_F(KeyDetectorTest, ACaseTapStartsTheLidMotionThatItsStateCallsFor) {
  engine::GameObject* root = nullptr;
  ravo_games::BoxLikeHandler* box = nullptr;
  {
    engine::Construction batch;
    root = engine::GameObject::Create("Box");
    root->transform()->setPosition(Vec3(0, 0, 3));
    auto* lid = Box("Lid", Vec3(0, 0, 0), Vec3(0.5f, 0.5f, 0.5f), root->transform());
    lid->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    lid->AddComponent<engine::HingeJoint>()->setMotor({-90.0f, 10.0f});
    box = root->AddComponent<ravo_games::BoxLikeHandler>();
    box->RotationAxe = lid->transform();
    box->Door = lid->transform();
    box->IsClosed = true;
  }
  TapCentre();
  // Taps again 0.3 s into the motion, while the case still counts as closed.
  t.StepSeconds(0.3);
  TapCentre();  // still reported closed: the same motion runs a second time
  t.StepSeconds(0.6);
  EXPECT_FALSE(box->IsClosed);
  // By 1.4 s the repeated motion has run out too. The case is still open, so the second tap
  // repeated the opening and did not turn it round.
  t.StepSeconds(0.5);
  EXPECT_FALSE(box->IsClosed);
  // The lid's body is kinematic again once the motion is over, as it was at the start.
  EXPECT_TRUE(box->RotationAxe->GetComponent<engine::Rigidbody>()->isKinematic());
  TapCentre();
  t.StepSeconds(1.1);
  EXPECT_TRUE(box->IsClosed);
}

TEST_F(KeyDetectorTest, APillowTapMovesThePillowAtItsSiblingIndexWhileTheSofaTakesClicks) {
  ravo_games::SofaHandler* sofa = nullptr;
  {
    engine::Construction batch;
    auto* o = engine::GameObject::Create("Sofa");
    o->transform()->setPosition(Vec3(0, 0, 3));
    // Spaced 2 apart and 0.5 wide, so a tap at the centre meets just the middle pillow, which has
    // sibling index 1.
    for (float x : {-2.0f, 0.0f, 2.0f}) {
      auto* p = engine::GameObject::Create("Pillow", o->transform());
      p->transform()->setLocalPosition(Vec3(x, 0, 0));
      p->transform()->setLocalScale(Vec3(0.5f, 0.5f, 0.5f));
    }
    sofa = o->AddComponent<ravo_games::SofaHandler>();
  }
  TapCentre();  // CanClick not set: ignored
  // Index 0 is also the starting value; the tap on pillow 1 has left it alone.
  EXPECT_EQ(sofa->ActivePillowIndex, 0);
  sofa->CanClick = true;
  TapCentre();
  EXPECT_EQ(sofa->ActivePillowIndex, 1);
  EXPECT_FALSE(sofa->CanClick);
  t.StepSeconds(1.1);
  EXPECT_FALSE(sofa->Pillows[1].IsClosed);
  EXPECT_TRUE(sofa->Pillows[0].IsClosed);
  TapCentre();  // lifted: this tap drops it
  // Dropping hands the pillow over to physics: no longer kinematic, it falls by itself.
  EXPECT_FALSE(sofa->Pillows[1].rb->isKinematic());
}

TEST_F(KeyDetectorTest, OtherTagsAndEmptySpaceDoNothing) {
  int events = 0;
  bus()->onKeyCollected.Add([&] { ++events; });
  bus()->onDrawerHit.Add([&](ravo_games::Drawer*) { ++events; });
  // The first of three taps meets nothing at all; the next two meet a box, first with a tag that
  // has no action and then with none.
  TapCentre();
  auto* way = Box("DoorTrigger", Vec3(0, 0, 3), Vec3(1, 1, 1));
  way->setTag("Door_Trigger");
  TapCentre();
  way->setTag("Untagged");
  TapCentre();
  EXPECT_EQ(events, 0);
  // The box must still be there, as a tapped key would have been removed.
  EXPECT_TRUE(way->activeSelf());
}

}  // namespace
