// What the interface tells the player in the game scene: why a locked exit
// stays shut (too few keys and too many), a key taken with the count, the
// door button's name line, and the clock across a passage.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/framework/sound_manager.h"
#include "game/level/hud_feedback.h"
#include "game/level/inventory.h"
#include "game/level/key.h"
#include "game/level/key_detector.h"
#include "house_play.h"

namespace {

using engine::Vec3;
using keyhouse_test::HousePlay;

// Each helper looks its object up again at every call, so no pointer outlives the scene a test has
// built. Message and MessageShown dereference the result unchecked, so they need a live game
// scene.
ravo_games::HudFeedback* Feedback() { return engine::FindObjectOfType<ravo_games::HudFeedback>(); }
// Returns a reference, so a test can set the count as well as read it.
int& Keys(HousePlay& play) { return play.Player()->GetComponent<ravo_games::Inventory>()->key->count; }
std::string Message() { return Feedback()->message->text; }
bool MessageShown() { return Feedback()->messagePanel->activeInHierarchy(); }

// Level 0's exit, the bedroom's door, seen from the bedroom's mat before it.
void AtTheBedroomExit(HousePlay& play) {
  play.Player()->transform()->setPosition(Vec3(4.3f, 0, 3.0f));
  play.t.StepSeconds(0.3);
  // A failed ASSERT returns from this helper only; the calling test still carries on.
  ASSERT_NE(play.Shown("DoorHandler"), nullptr) << "not in the exit's way";
}

TEST(HudFeedbackTest, ALockedExitSaysWhyForTooFewAndTooManyKeysAndAddsNoSound) {
  struct Case {
    const char* name;
    int held;
    const char* says;
  };
  const Case cases[] = {
      {"too few", 0, "Needs exactly 1 key \u2014 you have 0"},
      {"too many", 2, "Needs exactly 1 key \u2014 you have 2"},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps the message, door and key count of one from reaching the
    // next.
    HousePlay play(0);
    AtTheBedroomExit(play);
    // Set after the load, because loading a scene resets the count to what the level carries.
    Keys(play) = c.held;
    EXPECT_EQ(play.Shown("DoorName")->GetComponent<engine::Text>()->text, "Bedroom Door") << c.name;
    engine::AudioSource* ear = ravo_games::SoundManager::Instance()->PlayerAS.Get();
    // Counted just before the tap, so only sounds the tap itself adds can fail the comparison
    // below.
    const std::size_t sounds = ear->Trace().size();
    play.Tap("DoorHandler");
    EXPECT_TRUE(MessageShown()) << c.name;
    EXPECT_EQ(Message(), c.says) << c.name;
    EXPECT_EQ(ear->Trace().size(), sounds) << c.name << ": the shake made a sound";
    EXPECT_TRUE(play.DoorNamed("Bedroom Door")->IsClosed) << c.name;
    play.t.StepSeconds(ravo_games::HudFeedback::kMessageSeconds + 0.2);
    EXPECT_FALSE(MessageShown()) << c.name << ": the message stays";
  }
}

TEST(HudFeedbackTest, AKeyTakenSaysSoWithTheCountAndItsSlotSwells) {
  HousePlay play(0);
  engine::GameObject* key = engine::GameObject::FindWithTag("Key");
  ASSERT_NE(key, nullptr);
  auto* collider = key->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  // Hands the collider straight to the detector, so the player need not walk to the key. The count
  // goes from 0 to 1, hence "1 of 1".
  engine::FindObjectOfType<ravo_games::KeyDetector>()->Dispatch(collider);
  play.t.Step();
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(Message(), "Key taken \u2014 1 of 1");
  engine::Transform* slot = ravo_games::UIManager::Instance()->KeyPanel->GetChild(0);
  EXPECT_GT(slot->localScale().x, 1.2f) << "the lit slot does not swell";
  play.t.StepSeconds(ravo_games::HudFeedback::kSlotPopSeconds + 0.1);
  EXPECT_FLOAT_EQ(slot->localScale().x, 1.0f);
}

TEST(HudFeedbackTest, AtTheNextLevelTheClockSaysTheLastCountdownRunsOnAndWhenItsOwnTakesOver) {
  HousePlay play(0);
  AtTheBedroomExit(play);
  Keys(play) = 1;
  play.Tap("DoorHandler");
  // Held across the change of level, so this component must outlive the passage.
  ravo_games::HudFeedback* feedback = Feedback();
  // Stops at the first frame that shows the note, and gives up after 360 steps.
  for (int frames = 0; frames < 60 * 6 && !feedback->clockPanel->activeInHierarchy(); ++frames) play.t.Step();
  ASSERT_TRUE(feedback->clockPanel->activeInHierarchy()) << "no note at level 1's start";
  const auto& clocks = ravo_games::UIManager::Instance()->Countdowns();
  ASSERT_EQ(clocks.size(), 2u);
  // Copied as values while time stands still, so the expected text is built from the same seconds
  // the note shows.
  const std::int32_t earlier = *clocks[0], own = *clocks[1];
  EXPECT_EQ(own, 150) << "level 1's own countdown";
  EXPECT_LT(earlier, own);
  // The shared formatter supplies the full wording; the next check pins the phrase the player must
  // see.
  EXPECT_EQ(feedback->clockNote->text, ravo_games::HudFeedback::ClockNoteText(earlier, own));
  EXPECT_NE(feedback->clockNote->text.find("runs on"), std::string::npos);
  play.t.StepSeconds(ravo_games::HudFeedback::kClockNoteSeconds + 0.2);
  EXPECT_FALSE(feedback->clockPanel->activeInHierarchy());
}

}  // namespace
