// From a finger on a stick (or a key) to the body's intent flags.
#include <gtest/gtest.h>

#include "game/player/keyboard_input.h"
#include "game/player/virtual_input_manager.h"
#include "player_fixture.h"

namespace {

using engine::Vec2;
using keyhouse_test::PlayerWorld;
using ravo_games::MobileController;

// The press lands on the centre of the stick, so both axes stay at zero while the finger is down.
// The flag follows the press and not the deflection, which is why the walking state and its sound
// go together with a body that stays put.
TEST(InputChain, PressingTheWalkingStickWithoutDraggingSetsMoveButDoesNotTranslate) {
  PlayerWorld w;
  w.Settle();
  const engine::Vec3 rest = w.Position();
  w.input.PointerDown(PlayerWorld::Centre(w.controls.walk));
  w.t.Step();
  EXPECT_TRUE(MobileController::Instance()->Move);
  EXPECT_TRUE(w.cc->Move) << "the mapping and the body's feed run in the frame of the press";
  EXPECT_FALSE(w.cc->Rotate);
  // Thirty more frames let the animator change state, and would add up a drift too small to show
  // in one frame.
  w.t.Step(30);
  EXPECT_EQ(w.animator->currentStateName(), "Move");
  EXPECT_NEAR(w.Position().z, rest.z, 1e-4f);
  EXPECT_TRUE(w.sound->Moving);
}

TEST(InputChain, ReleasingTheWalkingStickClearsMoveAtOnce) {
  PlayerWorld w;
  w.Hold(w.controls.walk, Vec2(0.3f, 1));
  ASSERT_TRUE(w.cc->Move);
  w.Release(w.controls.walk);
  EXPECT_FALSE(MobileController::Instance()->Move);
  EXPECT_FALSE(w.cc->Move);
}

TEST(InputChain, TheTurningStickSetsRotateBesideTheWalkingFlag) {
  PlayerWorld w;
  // Pointer ids 1 and 2 stand for two fingers, so the second press does not end the first.
  w.input.PointerDown(PlayerWorld::Centre(w.controls.turn), 1);
  w.t.Step();
  EXPECT_TRUE(w.cc->Rotate);
  EXPECT_FALSE(w.cc->Move);
  w.input.PointerDown(PlayerWorld::Centre(w.controls.walk), 2);  // the other thumb
  w.t.Step();
  EXPECT_TRUE(w.cc->Rotate);
  EXPECT_TRUE(w.cc->Move);
}

float Yaw(const PlayerWorld& w) { return w.player->transform()->eulerAngles().y; }

// One thumb on each stick, as on a phone.
TEST(InputChain, TwoThumbsWalkAndTurnAtOnceAndEachStickLetsGoOnItsOwn) {
  PlayerWorld w;
  w.Settle();
  const engine::Vec3 start = w.Position();
  w.Hold(w.controls.walk, Vec2(0, 1), 1);
  w.Hold(w.controls.turn, Vec2(1, 0), 2);
  EXPECT_TRUE(w.cc->Move && w.cc->Rotate);
  // Taken after both Hold calls, because the frames they run may already turn the body.
  const float yaw = Yaw(w);
  w.t.StepSeconds(0.5);
  EXPECT_EQ(w.animator->currentStateName(), "MoveRotate");
  EXPECT_GT(glm::length(w.Position() - start), 0.3f) << "walks";
  // 0.5 s at 100 degrees a second makes 50. One frame of 1/60 s turns about 1.67 degrees, so a
  // tolerance of 1 leaves no room for a lost frame.
  EXPECT_NEAR(Yaw(w) - yaw, 50.0f, 1.0f) << "while turning";
  EXPECT_FLOAT_EQ(w.controls.walk->Vertical(), 1.0f);
  EXPECT_FLOAT_EQ(w.controls.turn->Horizontal(), 1.0f);

  // The walking thumb lifts: the turning stick keeps turning, the walk stops.
  w.Release(w.controls.walk, 1);
  EXPECT_FALSE(w.cc->Move);
  EXPECT_TRUE(w.cc->Rotate);
  EXPECT_EQ(w.controls.walk->Vertical(), 0.0f);
  const engine::Vec3 stopped = w.Position();
  const float turning = Yaw(w);
  w.t.StepSeconds(0.25);
  EXPECT_LT(glm::length(w.Position() - stopped), 0.05f);
  // 0.25 s at 100 degrees a second makes 25. One lost frame (1.67 degrees) still passes, two
  // (3.33) do not.
  EXPECT_NEAR(Yaw(w) - turning, 25.0f, 2.0f) << "a frame may go to the change of state";

  // The walking thumb comes back and the turning one lifts.
  w.Hold(w.controls.walk, Vec2(0, 1), 1);
  w.Release(w.controls.turn, 2);
  EXPECT_TRUE(w.cc->Move);
  EXPECT_FALSE(w.cc->Rotate);
  EXPECT_EQ(w.controls.turn->Horizontal(), 0.0f);
  // Read after the frame that released the turning stick, so turning done up to then does not
  // count against the steady heading.
  const float heading = Yaw(w);
  const engine::Vec3 from = w.Position();
  w.t.StepSeconds(0.25);
  EXPECT_NEAR(Yaw(w), heading, 1e-3f);
  EXPECT_GT(glm::length(w.Position() - from), 0.1f);
}

TEST(InputChain, AStickDisabledWhileHeldLetsGoOfItsFlag) {
  PlayerWorld w;
  w.Hold(w.controls.walk, Vec2(0, 1));
  ASSERT_TRUE(w.cc->Move);
  // Disabling the stick clears the controller's flag within this call, before a frame runs; the
  // body's own flag follows in the next frame.
  w.controls.walk->gameObject()->SetActive(false);
  EXPECT_FALSE(MobileController::Instance()->Move);
  w.t.Step();
  EXPECT_FALSE(w.cc->Move);
  // The finger that held it is lifted later, over nothing.
  w.input.PointerUp(PlayerWorld::Centre(w.controls.walk));
  w.t.Step();
  // The stick must come back unheld: a press remembered from before it was disabled would set the
  // flag again here.
  w.controls.walk->gameObject()->SetActive(true);
  w.t.Step();
  EXPECT_FALSE(w.cc->Move);
}

TEST(InputChain, SmallWobblesOfTheStickReadAsRest) {
  PlayerWorld w;
  w.Hold(w.controls.walk, Vec2(0, 0.05f));
  EXPECT_EQ(w.controls.walk->Vertical(), 0.0f);
  // The pointer is still down from Hold, so a move is enough. Half the radius reads as 0.5, so the
  // dead zone cuts off small values without rescaling the larger ones.
  w.input.PointerMove(PlayerWorld::Centre(w.controls.walk) + Vec2(0, 0.5f) * PlayerWorld::Radius(w.controls.walk));
  w.t.Step();
  EXPECT_FLOAT_EQ(w.controls.walk->Vertical(), 0.5f);
}

TEST(InputChain, KeyboardOnlySetsTheBodyWalkingInPlace) {
  PlayerWorld w(false);
  {
    engine::Construction batch;
    // Sticks that no key drives, and keys as the one mapping component.
    auto* mc = engine::GameObject::Create("MobileController")->AddComponent<MobileController>();
    auto* walk = engine::CreateJoystick(w.canvas->transform(), "Walk", Vec2(0, 0), Vec2(60, 80), 260);
    auto* turn = engine::CreateJoystick(w.canvas->transform(), "Turn", Vec2(1, 0), Vec2(-60, 80), 260);
    mc->MovmentJoystick = walk;
    mc->RotateJoystick = turn;
    engine::GameObject::Create("Keys")->AddComponent<ravo_games::KeyboardInput>();
  }
  w.Settle();
  const engine::Vec3 rest = w.Position();
  // Opposite keys are held together on purpose: both directions are recorded side by side, and the
  // body still gets its one Move flag.
  for (auto key : {engine::KeyCode::W, engine::KeyCode::S, engine::KeyCode::Space}) w.input.KeyDown(key);
  w.t.Step(60);
  auto* record = ravo_games::VirtualInputManager::Instance();
  EXPECT_TRUE(record->MoveForward && record->MoveBackward && record->Jump);
  EXPECT_TRUE(w.cc->Move);
  EXPECT_FALSE(w.cc->Rotate);
  EXPECT_EQ(w.animator->currentStateName(), "Move");
  EXPECT_GT(w.Footsteps(), 0);
  // The keys raise the flag, and with it the animation and the footsteps, but both sticks rest at
  // zero and give the body no distance to cover.
  EXPECT_NEAR(glm::length(w.Position() - rest), 0.0f, 1e-4f);
}

}  // namespace
