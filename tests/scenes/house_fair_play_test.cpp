// What a player meets in the game scene built from the shipped house: the
// enemy sees through no shut door or solid piece of furniture, no button
// shows through a wall, a door never swings twice at once, and resetting the
// progress during play leaves the level for the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/enemy/ai_controller.h"
#include "game/enemy/field_of_view.h"
#include "game/framework/game_event_manager.h"
#include "game/house/house_zones.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"
#include "game/objects/door_detector.h"
#include "game/objects/enter_room_trigger.h"
#include "scenes/house_setup.h"
#include "scenes/prefabs/door_prefab.h"
#include "scenes/scene_catalog.h"
#include "house_play.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using keyhouse_test::HousePlay;

// Plays the game scene through HousePlay, which steps a stored level to the hand-over, and then
// checks what the player would meet. Sight cases place enemy and player by hand and ask
// FieldOfView directly; zone tests compare trigger boxes with the rooms and watch the closet
// buttons; swing cases follow the bathroom door frame by frame through its event and its angle;
// the last test taps through pause, settings and reset. Objects are moved by setting their
// transforms, so a test steps the run afterwards wherever the game itself has to notice the move.
float Yaw(const ravo_games::Door* door) { return door->transform()->localEulerAngles().y; }

// Degrees between two headings, whichever way round.
float Turned(float from, float to) {
  // Headings wrap at 360, so a plain difference would overstate small turns: from 350 to 10 the
  // difference is 340, and the smaller of 340 and 360 - 340 gives 20. The result lies between 0
  // and 180 and does not tell which way the turn went.
  const float d = std::fmod(std::fabs(to - from), 360.0f);
  return std::min(d, 360.0f - d);
}

// ---------------------------------------------------------------------------
// Sight

struct SightCase {
  const char* what;
  Vec3 enemyFeet;
  // Degrees about the vertical axis: 0 looks along +z, 90 along +x and 270 along -x. Each row
  // turns the enemy towards its player, so that a miss comes from what stands between and not from
  // a turned back.
  float enemyYaw;
  Vec3 playerFeet;
  const char* openDoor;  // a door opened first, or null
  bool seen;
};

// The first two rows share their positions and differ only in the door, so the door alone must
// change the answer. In the last row the player is 3 m ahead and 2.5 m aside, about 40 degrees off
// the enemy's heading, so narrowing the view below that fails it.
const SightCase kSight[] = {
    {"a shut door hides the living room from the hallway", {6.5f, 0, 5.5f}, 90, {10.5f, 0, 5.5f}, nullptr, false},
    {"the same door swung open shows it", {6.5f, 0, 5.5f}, 90, {10.5f, 0, 5.5f}, "Living Room Door", true},
    {"the hallway closet hides the hallway behind it", {7.4f, 0, 6.5f}, 0, {7.4f, 0, 12.5f}, nullptr, false},
    {"the bedroom chest hides a player crouched behind it", {1.2f, 0, 0.4f}, 90, {4.5f, 0, 0.4f}, nullptr, false},
    {"the kitchen cabinet hides the kitchen's far corner", {14.6f, 0, 0.4f}, 90, {18.5f, 0, 0.4f}, nullptr, false},
    {"the sofa's back hides the living room's far corner", {8.7f, 0, 7.65f}, 90, {13.5f, 0, 7.65f}, nullptr, false},
    {"the bathroom box hides a player lying behind it", {21.8f, 0, 9.65f}, 270, {19.7f, 0, 9.65f}, nullptr, false},
    {"nothing between: the player is seen", {15.0f, 0, 9.0f}, 90, {18.0f, 0, 11.5f}, nullptr, true},
};

// GoogleTest finds this by argument lookup and prints the sentence when a case fails; without it
// the struct would be shown as raw bytes.
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.what; }

class HouseSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(HouseSight, TheEnemySeesThePlayerOnlyWhereNothingSolidStandsBetween) {
  const SightCase& c = GetParam();
  HousePlay play(0);
  auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
  ASSERT_NE(enemy, nullptr);
  enemy->setEnabled(false);  // its own look and catch would send the scene to game over
  if (c.openDoor) {
    ravo_games::Door* door = play.DoorNamed(c.openDoor);
    ASSERT_NE(door, nullptr);
    door->Open();
    // Time for the leaf to swing clear, since a ray through a half-open door way could still meet
    // it.
    play.t.StepSeconds(1.2);
    ASSERT_FALSE(door->IsClosed);
  }
  play.Player()->transform()->setPosition(c.playerFeet);
  play.t.Step();
  auto* eyes = enemy->GetComponent<ravo_games::FieldOfView>();
  eyes->transform()->setPosition(c.enemyFeet + Vec3(0, 0.9f, 0));
  eyes->transform()->setEulerAngles(Vec3(0, c.enemyYaw, 0));
  // Called by hand straight after the pose is set, with no frame between, so nothing can move or
  // turn the enemy before it looks.
  eyes->FindVisibleTargets();
  EXPECT_EQ(eyes->Sees(play.Player()->transform()), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, HouseSight, ::testing::ValuesIn(kSight),
                         [](const ::testing::TestParamInfo<SightCase>& param) {
                           std::string name;
                           // GoogleTest takes only letters, digits and underscores in a case name,
                           // so the spaces and punctuation of the sentence are dropped. Two rows
                           // whose sentences differ only in those would clash. The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (const char* c = param.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// ---------------------------------------------------------------------------
// Interaction zones

TEST(HouseZones, EveryZoneOfTheGameSceneLiesInOneRoom) {
  HousePlay play(0);
  const house::HouseData& data = *scenes::RunHouse().house;
  int zones = 0;
  auto check = [&](const engine::Collider* volume, const std::string& owner) {
    ++zones;
    const engine::Bounds b = volume->bounds();
    const house::Footprint f{b.min().x, b.min().z, b.max().x, b.max().z, b.min().y};
    const auto rooms = house::RoomsUnder(data, f);
    std::string names;
    for (const house::Room* r : rooms) names += " \"" + r->name + "\"";
    // No room at all is accepted too; only a zone that touches two or more rooms fails, as its
    // button could then show through the wall between them.
    EXPECT_LE(rooms.size(), 1u) << owner << "'s zone reaches into" << names;
  };
  for (auto* detector : engine::FindObjectsOfType<ravo_games::DoorDetector>())
    check(detector->GetComponent<engine::Collider>(), detector->transform()->root()->gameObject()->name());
  for (auto* trigger : engine::FindObjectsOfType<ravo_games::EnterRoomTrigger>())
    check(trigger->GetComponent<engine::Collider>(), trigger->gameObject()->name());
  // Keeps the test from passing on an empty scene: at least two zones for each door and one more
  // must have been checked, so ten doors would ask for 21.
  EXPECT_GE(zones, 2 * static_cast<int>(data.doors.size()) + 1);
}

TEST(HouseZones, TheStudysStartShowsNoButtonOfTheHallwayClosetBehindItsWall) {
  HousePlay play(4);
  play.t.StepSeconds(0.5);
  EXPECT_FALSE(ravo_games::UIManager::Instance()->ClosetDoorHandler->activeSelf());
  // Pressed against the study's side of that wall: still nothing.
  play.Player()->transform()->setPosition(Vec3(8.4f, 0, 9.5f));
  play.t.StepSeconds(0.5);
  EXPECT_FALSE(ravo_games::UIManager::Instance()->ClosetDoorHandler->activeSelf());
  // In the hallway before the closet the buttons show.
  play.Player()->transform()->setPosition(Vec3(6.5f, 0, 9.5f));
  play.t.StepSeconds(0.5);
  // Shows that the buttons can appear at all, without which the two checks above would prove
  // nothing. This spot is only 1.9 m from the last one, at the same z, with the wall between.
  EXPECT_TRUE(ravo_games::UIManager::Instance()->ClosetDoorHandler->activeSelf());
}

// ---------------------------------------------------------------------------
// The bathroom door

struct SwingCase {
  const char* what;
  bool closingWhenEntered;  // else still opening
};

void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.what; }

class BathroomSwing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(BathroomSwing, EnteringTheBathroomMidSwingLetsTheSwingEndAndShutsTheDoorOnce) {
  HousePlay play(3);
  ravo_games::Door* door = play.DoorNamed("Bathroom Door");
  ASSERT_NE(door, nullptr);
  const float shut = Yaw(door);
  int running = 0, most = 0;
  ravo_games::GameEventManager::Instance()->onClosetBtnClicked.Add([&](bool ended, std::int32_t) {
    // The event comes with false when a swing starts and true when it ends, so one swing takes the
    // count 0, 1, 0. A second one started before the first ends brings it to 2, which `most`
    // keeps.
    running += ended ? -1 : 1;
    most = std::max(most, running);
  });
  float widest = 0;
  auto watch = [&](double seconds) {
    // Counts in frames of a sixtieth of a second, with the half added so that a product just under
    // a whole number is not cut down: 0.3 s gives 18 steps. The angle is read after each one, so a
    // short overshoot between two waits still reaches `widest`.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      play.t.Step();
      widest = std::max(widest, Turned(shut, Yaw(door)));
    }
  };
  // The door button on the dining room's mat opens it.
  play.Player()->transform()->setPosition(Vec3(18.0f, 0, 9.0f));
  watch(0.2);
  play.Tap("DoorHandler");
  watch(0.3);
  if (GetParam().closingWhenEntered) {
    watch(1.0);
    // The second tap must find the door open, or it would open it instead of shutting it.
    ASSERT_FALSE(door->IsClosed);
    // Through the door way onto the bathroom's mat, and shut it from there.
    play.Player()->transform()->setPosition(Vec3(19.9f, 0, 8.6f));
    watch(0.2);
    play.Tap("DoorHandler");
    watch(0.3);
  }
  // The case only means something if the swing is still running here; a change of the swing's
  // length that lets it finish within 0.3 s stops the test at this line.
  ASSERT_FALSE(door->CanClick) << "the door swings as the player walks in";
  play.Player()->transform()->setPosition(Vec3(21.3f, 0, 7.8f));
  // Long enough for the running swing to end and, in the opening case, for the closing swing that
  // follows it.
  watch(4);
  EXPECT_TRUE(door->NeedKey) << "the bathroom's door became its exit";
  EXPECT_EQ(most, 1) << "two swings at once";
  EXPECT_TRUE(door->IsClosed);
  EXPECT_TRUE(door->CanClick);
  // Turned ignores direction, so a door 5 degrees past shut fails just like one 5 degrees short of
  // it.
  EXPECT_LT(Turned(shut, Yaw(door)), 3.0f) << "not shut, or turned on past shut";
  // Together with the upper bound this asks for a full quarter turn. In the closing case the
  // widest angle was already reached before the player went in.
  EXPECT_GT(widest, 85.0f) << "the opening swing was cut short";
  EXPECT_LT(widest, 95.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BathroomSwing,
                         ::testing::Values(SwingCase{"StillOpening", false}, SwingCase{"AlreadyClosing", true}),
                         [](const ::testing::TestParamInfo<SwingCase>& param) { return std::string(param.param.what); });

// ---------------------------------------------------------------------------
// Resetting the progress during play

TEST(HouseReset, ResetFromThePausePanelSaysItLeavesAndGoesToTheMenuWithLevelZeroStored) {
  HousePlay play(2);
  play.Tap("PauseButton");
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  play.Tap("SettingsButton");
  play.Tap("ResetButton");
  auto* question = engine::GameObject::Find("ResetQuestion");
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->GetComponent<engine::Text>()->text.find("menu"), std::string::npos)
      << question->GetComponent<engine::Text>()->text;
  // The default of -1 matches neither the stored 2 nor the 0 expected after the reset, so a
  // missing key fails both checks.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", -1), 2) << "nothing reset before the answer";
  play.Tap("ResetYes");
  play.t.Step();
  EXPECT_EQ(play.t.run().ActiveSceneName(), "Menu");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", -1), 0);
  // Pausing set the time scale to 0, and it must be put back on the way out, or the menu would
  // start with its time standing still.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
