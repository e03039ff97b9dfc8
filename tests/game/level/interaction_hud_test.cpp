// The interface's interaction side in a small level: the door handler button
// on an exit door and a room door, the closet panel, and the key panel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/sound_clips.h"
#include "game/framework/sound_manager.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/closet_handeler.h"
#include "game/objects/door.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::Door;
using ravo_games::UIManager;

// Builds a two-level scene with a player, sounds and a canvas, and drives the interface as a
// player would: stand in a door way, press the button, let time pass, then look at door, label,
// slots and stored level. The tests and the game share one key object, so a test sets the number
// of keys by writing its count. Widgets are found by child index, which ties the helpers to the
// order in which the constructor creates them. Time moves only when a test steps it, so checks
// placed between steps see a swing half done.
constexpr int kSlots = 6;
// Keys needed by each level. They differ so that passing the first level shows on the panel, from
// two slots to three, and the first is 2 so that both one key fewer and one more can be tried.
const int kNeeded[] = {2, 3};

// Falls back to the working directory when the variable is unset; building a string from the null
// pointer would be undefined.
std::string AudioFolder() {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/audio";
}

class InteractionHudTest : public objects_test::ObjectsTest {
 protected:
  InteractionHudTest() {
    engine::Construction batch;
    // Starts far from the doors, which the tests put at x = 0, so no handler is showing at first.
    player = Box("PlayerBody", Vec3(30, 0, 0), Vec3(0.5f, 1.8f, 0.5f));
    player->setTag("Player");
    // Kinematic, so that the body stays where StandAt puts it instead of falling or being pushed.
    player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    // Hands over the test's own key object, not a number: what a test writes to key->count is what
    // the game reads.
    player->AddComponent<ravo_games::Inventory>()->key = key;
    auto* voice = player->AddComponent<engine::AudioSource>();

    levels = engine::GameObject::Create("LevelManager")->AddComponent<ravo_games::LevelManager>();
    for (int i = 0; i < 2; ++i) {
      auto* start = engine::GameObject::Create("Start" + std::to_string(i));
      // The starts lie at x = 30 and x = 40; the second is where the player must turn up after the
      // first level is passed.
      start->transform()->setPosition(Vec3(30 + 10.0f * static_cast<float>(i), 0, 0));
      levels->lvl.push_back({start->transform(), kNeeded[i], 60, false});
    }
    levels->Player = player;

    auto* sounds = engine::GameObject::Create("SoundManager")->AddComponent<ravo_games::SoundManager>();
    // The same source that Plays() counts on, so sounds sent to the player can be checked.
    sounds->PlayerAS = voice;
    sounds->AudioClips = ravo_games::LoadSoundClips(AudioFolder());
    sound = sounds;

    engine::CreateEventSystem();
    auto* canvas = engine::CreateCanvas("Canvas");
    ui = canvas->gameObject()->AddComponent<UIManager>();
    ui->invetory = player->GetComponent<ravo_games::Inventory>();
    // Two empty sprites are enough, as the tests compare the pointers and never look at a picture.
    ui->doorOpen = std::make_shared<engine::Sprite>();
    ui->doorClose = std::make_shared<engine::Sprite>();
    auto* handler = engine::CreateButton(canvas->transform(), "DoorHandler", "", {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Moving the icon in front of the button's text makes it child 0 and the text child 1, the
    // order that Label() and the sprite check rely on.
    engine::CreateImage(handler->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100})->transform()->SetAsFirstSibling();
    ui->DoorHandler = handler->gameObject();
    auto* closet = engine::CreateImage(canvas->transform(), "ClosetDoorHandler", {0.5f, 0.5f}, {0, -300}, {500, 100});
    // Left is created before right, because the closet test takes them as child 0 and child 1.
    engine::CreateButton(closet->transform(), "Left", "Left", {0.5f, 0.5f}, {-120, 0}, {200, 90});
    engine::CreateButton(closet->transform(), "Right", "Right", {0.5f, 0.5f}, {120, 0}, {200, 90});
    ui->ClosetDoorHandler = closet->gameObject();
    auto* keys = engine::CreateImage(canvas->transform(), "KeyPanel", {0.5f, 1}, {0, -100}, {420, 70});
    // More slots than either level needs, so that hiding the spare ones can be seen. They start
    // red, so a white slot must have been painted by the panel.
    for (int i = 0; i < kSlots; ++i)
      engine::CreateImage(keys->transform(), "Slot" + std::to_string(i), {0, 0.5f}, {70.0f * static_cast<float>(i), 0},
                          {60, 60}, engine::Color::red());
    ui->KeyPanel = keys->transform();
  }

  Door* MakeDoor(Vec3 at, bool needKey) {
    engine::Construction batch;
    auto* leaf = engine::GameObject::Create("ExitDoor");
    leaf->transform()->setPosition(at);
    auto* door = leaf->AddComponent<Door>();
    door->NeedKey = needKey;
    // Sets the door way off from the leaf: with the leaf at z = 10 the tests stand at z = 11 to be
    // in it.
    door->TriggerColliderPos = Vec3(0, 0, 1);
    return door;
  }
  // Moves the player and steps three times, giving the door way and then the interface time to
  // react before anything is checked.
  void StandAt(Vec3 at) {
    player->transform()->setPosition(at);
    t.Step(3);
  }
  engine::GameObject* Child(engine::GameObject* parent, int i) { return parent->transform()->GetChild(i)->gameObject(); }
  engine::Button* HandlerButton() { return ui->DoorHandler->GetComponent<engine::Button>(); }
  void PressHandler() { HandlerButton()->Press(); }
  std::string Label() { return Child(ui->DoorHandler.Get(), 1)->GetComponent<engine::Text>()->text; }
  // A clip that did not load gives -1, which fails a check for 0 plays as well as one for 1. A
  // missing sound file therefore cannot pass as silence.
  int Plays(ravo_games::SoundClipsNames clip) {
    auto& c = sound->AudioClips[static_cast<std::size_t>(clip)];
    return c ? player->GetComponent<engine::AudioSource>()->CountPlays(c->name(), true) : -1;
  }
  engine::Color Slot(int i) { return ui->KeyPanel->GetChild(i)->GetComponent<engine::Image>()->color; }
  int ShownSlots() {
    int n = 0;
    for (int i = 0; i < kSlots; ++i) n += ui->KeyPanel->GetChild(i)->gameObject()->activeSelf();
    return n;
  }
  // With nothing stored this gives 0, the same as the first level, so 1 can only come from a
  // write.
  int Stored() { return engine::PlayerPrefs::GetInt("currentLevelId", 0); }

  // Filled in before the constructor's body runs, which already passes it to the inventory.
  std::shared_ptr<ravo_games::Key> key = std::make_shared<ravo_games::Key>();
  engine::GameObject* player = nullptr;
  ravo_games::LevelManager* levels = nullptr;
  ravo_games::SoundManager* sound = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(InteractionHudTest, TheDoorButtonShowsInADoorWayAndKeepsTheDoorAfterLeavingIt) {
  Door* door = MakeDoor(Vec3(0, 0, 10), false);
  t.Step();
  EXPECT_FALSE(ui->DoorHandler->activeSelf());
  StandAt(Vec3(0, 0, 11));
  EXPECT_TRUE(ui->DoorHandler->activeSelf());
  EXPECT_EQ(ui->FacingDoor.Get(), door);
  StandAt(Vec3(30, 0, 0));
  EXPECT_FALSE(ui->DoorHandler->activeSelf());
  // Leaving hides the button but does not clear the door. A set FacingDoor is therefore no sign
  // that the player stands at one.
  EXPECT_EQ(ui->FacingDoor.Get(), door);
}

TEST_F(InteractionHudTest, AnExitDoorWithoutExactlyTheKeysShakesSilentlyAndStaysShut) {
  Door* door = MakeDoor(Vec3(0, 0, 10), true);
  t.Step();
  StandAt(Vec3(0, 0, 11));
  const std::string label = Label();
  // Tries 1 and 3 keys where 2 are needed: one too many is refused just as one too few is.
  for (int keys : {kNeeded[0] - 1, kNeeded[0] + 1}) {
    key->count = keys;
    PressHandler();
    EXPECT_TRUE(door->IsShaking()) << keys;
    EXPECT_FALSE(HandlerButton()->interactable) << keys;
    t.StepSeconds(0.4);
    EXPECT_TRUE(HandlerButton()->interactable) << keys;
    // Together with the 0.4 s before, this is longer than a full swing, so a door that had wrongly
    // begun to open would be caught.
    t.StepSeconds(1.0);
    EXPECT_TRUE(door->IsClosed) << keys;
    EXPECT_TRUE(door->CanClick) << keys;
    EXPECT_EQ(Label(), label) << keys;
    EXPECT_EQ(Stored(), 0) << keys;
  }
  EXPECT_EQ(Plays(ravo_games::SoundClipsNames::DOOR_OPEN), 0);
  EXPECT_EQ(Plays(ravo_games::SoundClipsNames::DOOR_CLOSE), 0);
}

TEST_F(InteractionHudTest, AnExitDoorWithExactlyTheKeysOpensStoresTheLevelAndPassesIt) {
  Door* door = MakeDoor(Vec3(0, 0, 10), true);
  t.Step();
  StandAt(Vec3(0, 0, 11));
  key->count = kNeeded[0];
  PressHandler();
  // The level is stored at the press, before the door has finished or even moved far.
  EXPECT_EQ(Stored(), 1);
  EXPECT_FALSE(door->CanClick);
  // Having 2 and needing 2 leaves 1, which is carried into the next level.
  EXPECT_EQ(key->count, kNeeded[0] - 1);
  EXPECT_EQ(Plays(ravo_games::SoundClipsNames::DOOR_OPEN), 1);
  PressHandler();  // mid-swing: nothing
  EXPECT_EQ(Stored(), 1);
  // Brackets the end of the swing: at 0.9 s the label is still the empty one from the constructor,
  // at 1.05 s it reads "Close".
  t.StepSeconds(0.9);
  EXPECT_EQ(Label(), "");
  t.StepSeconds(0.15);
  EXPECT_EQ(Label(), "Close");
  EXPECT_EQ(Child(ui->DoorHandler.Get(), 0)->GetComponent<engine::Image>()->sprite, ui->doorClose);
  // The move to the next level comes later than the label, so the test waits on to about 1.65 s.
  t.StepSeconds(0.6);
  EXPECT_FALSE(door->IsClosed);
  EXPECT_NEAR(glm::distance(player->transform()->position(), Vec3(40, 0, 0)), 0.0f, 1e-4f);  // next level's start
  // Its key panel: three slots, the key carried over lit.
  EXPECT_EQ(ShownSlots(), kNeeded[1]);
  EXPECT_EQ(ui->lastActiveKeyId, kNeeded[1]);
  EXPECT_EQ(Slot(0), engine::Color::white());
  EXPECT_EQ(Slot(1), ui->noKeyColor);
}

TEST_F(InteractionHudTest, AnOpenDoorClosesFromTheButtonWithTheCloseSoundWhateverTheKeys) {
  Door* door = MakeDoor(Vec3(0, 0, 10), false);
  t.Step();
  StandAt(Vec3(0, 0, 11));
  PressHandler();  // a room door: no keys needed
  t.StepSeconds(1.1);
  ASSERT_FALSE(door->IsClosed);
  EXPECT_EQ(Stored(), 0);
  // Now the door asks for keys and the count of 7 fits no level, yet it must close: keys matter
  // for opening alone.
  key->count = 7;
  door->NeedKey = true;
  PressHandler();
  EXPECT_EQ(Plays(ravo_games::SoundClipsNames::DOOR_CLOSE), 1);
  t.StepSeconds(1.1);
  EXPECT_TRUE(door->IsClosed);
  EXPECT_EQ(Label(), "Open");
}

TEST_F(InteractionHudTest, TheClosetPanelWorksEachLeafAloneAndSwitchesItsButtonOffWhileItSwings) {
  ravo_games::ClosetHandeler* closet = nullptr;
  {
    engine::Construction batch;
    auto* o = engine::GameObject::Create("Closet");
    o->transform()->setPosition(Vec3(0, 0, 10));
    closet = o->AddComponent<ravo_games::ClosetHandeler>();
    // The leaves are created bare, but after the first step each has a Door, which the test picks
    // up below.
    closet->LDoor = engine::GameObject::Create("LeftLeaf", o->transform())->transform();
    closet->RDoor = engine::GameObject::Create("RightLeaf", o->transform())->transform();
  }
  t.Step();
  EXPECT_FALSE(ui->ClosetDoorHandler->activeSelf());
  StandAt(Vec3(0, 0, 10));
  ASSERT_TRUE(ui->ClosetDoorHandler->activeSelf());
  Door* left = closet->LDoor->GetComponent<Door>();
  Door* right = closet->RDoor->GetComponent<Door>();
  auto* leftButton = Child(ui->ClosetDoorHandler.Get(), 0)->GetComponent<engine::Button>();
  auto* rightButton = Child(ui->ClosetDoorHandler.Get(), 1)->GetComponent<engine::Button>();

  leftButton->Press();
  EXPECT_TRUE(t.Logged("left"));
  EXPECT_FALSE(left->CanClick);
  EXPECT_TRUE(right->CanClick);
  // The closet's buttons are switched off through enabled(), while the door handler button uses
  // interactable.
  EXPECT_FALSE(leftButton->enabled());
  EXPECT_TRUE(rightButton->enabled());
  t.StepSeconds(1.1);
  EXPECT_TRUE(leftButton->enabled());
  EXPECT_FALSE(left->IsClosed);
  EXPECT_TRUE(right->IsClosed);

  rightButton->Press();
  EXPECT_TRUE(t.Logged("right"));
  t.StepSeconds(1.1);
  EXPECT_FALSE(right->IsClosed);
  leftButton->Press();
  t.StepSeconds(1.1);
  EXPECT_TRUE(left->IsClosed);
  // Closet leaves swing without the door sounds on the player's source, unlike the doors above.
  EXPECT_EQ(Plays(ravo_games::SoundClipsNames::DOOR_OPEN), 0);
  EXPECT_EQ(Plays(ravo_games::SoundClipsNames::DOOR_CLOSE), 0);
  StandAt(Vec3(30, 0, 0));
  EXPECT_FALSE(ui->ClosetDoorHandler->activeSelf());
}

TEST_F(InteractionHudTest, TheKeyPanelShowsTheLevelsSlotsAndLightsOneMoreFromTheLeftPerKey) {
  t.Step();
  EXPECT_EQ(ShownSlots(), kNeeded[0]);
  EXPECT_EQ(ui->lastActiveKeyId, kNeeded[0]);
  EXPECT_EQ(Slot(0), ui->noKeyColor);
  EXPECT_EQ(Slot(1), ui->noKeyColor);
  // Three keys for two slots: the third finds both lit and must neither fail nor bring out the
  // hidden slot.
  for (int i = 0; i < 3; ++i) {
    // Count first, then the event, so that whoever handles the event reads the new number.
    key->count += 1;
    bus()->OnKeyCollected();
  }
  EXPECT_EQ(Slot(0), engine::Color::white());
  EXPECT_EQ(Slot(1), engine::Color::white());
  EXPECT_FALSE(ui->KeyPanel->GetChild(2)->gameObject()->activeSelf());
}

}  // namespace
