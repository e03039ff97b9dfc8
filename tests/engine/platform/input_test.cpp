// The frame's view of the pointer and keys, as game code reads it.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/finger_pointers.h"
#include "engine/platform/input.h"
#include "engine/platform/window_host.h"
#include "tests/support/test_run.h"

namespace {

using engine::Input;
using engine::InputState;
using engine::KeyCode;
using engine::Vec2;

// Checks what game code can read of the pointers and keys after each frame. The tests send events
// to the InputState, run a frame with Step and then read the result, either through the static
// Input calls, which follow the primary pointer, or by pointer id. One test puts FingerPointers in
// front, which turns platform touches into pointer ids and pixel positions. The last test stands
// apart and checks the limits on a frame's time.
class InputTest : public ::testing::Test {
 protected:
  keyhouse_test::TestRun t;
  // Bound to the run's own state, so t has to be declared first: members are initialised in
  // declaration order.
  InputState& in = InputState::Of(t.run());
};

TEST_F(InputTest, APressIsSeenInExactlyOneFrameWhileHeldLastsUntilRelease) {
  in.PointerDown(Vec2(100, 200));
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(100, 200, 0));
  // A frame with no new event clears the press but not the hold.
  t.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  in.PointerUp(Vec2(110, 200));
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  t.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ATapThatGoesDownAndUpBetweenFramesIsStillOnePressAndOneRelease) {
  in.PointerDown(Vec2(5, 5));
  in.PointerUp(Vec2(5, 5));
  // Both events fall into one frame, which reports both edges, while held shows the state after
  // the last event.
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysAreHeldUntilReleasedAndAQuickTapCountsForOneFrame) {
  in.KeyDown(KeyCode::W);
  // The press belongs to the first of these three frames, so by the third only the hold is left.
  t.Step(3);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  in.KeyUp(KeyCode::W);
  in.KeyDown(KeyCode::Space);
  in.KeyUp(KeyCode::Space);
  t.Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  // Unlike the pointer, whose hold is already false after such a tap, a key tapped between frames
  // reads as held for that one frame.
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  t.Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, LosingFocusLetsGoOfThePointerAndEveryKey) {
  in.PointerDown(Vec2(1, 1));
  in.KeyDown(KeyCode::Escape);
  t.Step();
  in.ReleaseAll();
  t.Step();
  // Losing focus gives an ordinary release, so code waiting for the button to come up still sees
  // it.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// What the frame's view says of one pointer: pressed, held, released, as "phr".
std::string Flags(const InputState& in, engine::PointerId id) {
  const engine::PointerView* p = in.pointer(id);
  // "gone" keeps a pointer the frame does not know apart from one that is known but has no flag
  // set.
  if (!p) return "gone";
  return std::string(p->pressedThisFrame ? "p" : "-") + (p->held ? "h" : "-") + (p->releasedThisFrame ? "r" : "-");
}

TEST_F(InputTest, EachFingerIsItsOwnPointerAndTheFirstStaysPrimaryUntilItLifts) {
  in.PointerDown(Vec2(100, 100), 1);
  t.Step();
  in.PointerDown(Vec2(600, 100), 2);
  in.PointerMove(Vec2(120, 130), 1);
  t.Step();
  EXPECT_EQ(Flags(in, 1), "-h-");
  EXPECT_EQ(Flags(in, 2), "ph-");
  EXPECT_EQ(in.pointer(2)->position, Vec2(600, 100));
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the second finger is not the primary pointer";
  EXPECT_EQ(in.primaryPointer(), 1);
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(120, 130, 0));
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointers()[0].id, 1) << "in the order they went down";

  in.PointerMove(Vec2(650, 150), 2);  // the second finger moves: the primary stays put
  in.PointerUp(Vec2(120, 130), 1);
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(120, 130, 0));
  // A lifted pointer stays in view for the frame that reports its release and is dropped in the
  // next.
  EXPECT_EQ(Flags(in, 1), "--r");
  EXPECT_EQ(Flags(in, 2), "-h-");
  t.Step();
  EXPECT_EQ(Flags(in, 1), "gone");
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger still held does not become primary by itself";

  in.PointerDown(Vec2(300, 300), 3);  // the next finger down while none is primary
  t.Step();
  EXPECT_EQ(in.primaryPointer(), 3);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(300, 300, 0));
}

TEST_F(InputTest, QuickTouchesBetweenFramesKeepTheirOrderPerPointer) {
  in.PointerDown(Vec2(1, 1), 1);
  t.Step();
  in.PointerDown(Vec2(5, 5), 2);  // a tap
  in.PointerUp(Vec2(5, 5), 2);
  in.PointerUp(Vec2(1, 1), 1);  // a lift and a new touch with the same id
  in.PointerDown(Vec2(9, 9), 1);
  t.Step();
  EXPECT_EQ(Flags(in, 2), "p-r") << "down then up: not held";
  EXPECT_EQ(Flags(in, 1), "phr") << "up then down: held";
  // The view holds the frame's last position, that of the new touch, not (1, 1) where the old one
  // lifted.
  EXPECT_EQ(in.pointer(1)->position, Vec2(9, 9));
}

TEST_F(InputTest, LosingFocusLetsGoOfEveryFinger) {
  in.PointerDown(Vec2(1, 1), 1);
  in.PointerDown(Vec2(2, 2), 2);
  t.Step();
  in.ReleaseAll();
  t.Step();
  EXPECT_EQ(Flags(in, 1), "--r");
  EXPECT_EQ(Flags(in, 2), "--r");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  t.Step();
  EXPECT_TRUE(in.pointers().empty());
}

TEST_F(InputTest, FingersGetTheLowestFreePointerFromOneAndPixelsFromTheBottomLeft) {
  using Phase = engine::FingerPointers::Phase;
  engine::FingerPointers fingers(in);
  // A 720 x 1280 drawable; the platform's own finger ids are large and arbitrary.
  fingers.Touch(Phase::Down, 7, 9001, 0.25f, 0.75f, 720, 1280);
  fingers.Touch(Phase::Down, 7, 42, 0.75f, 0.75f, 720, 1280);
  t.Step();
  EXPECT_EQ(Flags(in, 1), "ph-");
  // Touch positions are fractions of the drawable with y counted from the top. Here x = 0.25 * 720
  // = 180, and y = (1 - 0.75) * 1280 = 320 from the bottom.
  EXPECT_EQ(in.pointer(1)->position, Vec2(180, 320));
  EXPECT_EQ(Flags(in, 2), "ph-");
  EXPECT_EQ(in.pointer(2)->position, Vec2(540, 320));
  EXPECT_EQ(in.pointer(engine::kMousePointer), nullptr) << "the mouse's pointer is not a finger's";

  // This lift has to come before finger 5 goes down. With 1 and 2 both taken, the new finger would
  // get pointer 3.
  fingers.Touch(Phase::Up, 7, 9001, 0.25f, 0.5f, 720, 1280);
  fingers.Touch(Phase::Move, 7, 42, 0.5f, 0.0f, 720, 1280);
  fingers.Touch(Phase::Down, 7, 5, 0.0f, 1.0f, 720, 1280);  // takes the freed pointer 1
  fingers.Touch(Phase::Move, 8, 42, 0.9f, 0.9f, 720, 1280);  // same finger id, another device: unknown
  t.Step();
  EXPECT_EQ(Flags(in, 1), "phr");
  EXPECT_EQ(in.pointer(1)->position, Vec2(0, 0));
  // Finger 42 on device 7 moved to the middle of the top edge. Had the move from device 8 been
  // taken for the same finger, the position would be (648, 128).
  EXPECT_EQ(in.pointer(2)->position, Vec2(360, 1280));
  EXPECT_EQ(fingers.count(), 2);

  // Both calls are needed: ReleaseAll lets go of the pointers, Forget drops the fingers they
  // belonged to. Without Forget, fingers 5 and 42 would still occupy pointers 1 and 2, and finger
  // 77 would get 3.
  in.ReleaseAll();
  fingers.Forget();
  fingers.Touch(Phase::Up, 7, 42, 0.5f, 0.5f, 720, 1280);  // lifted after focus came back: nothing more
  fingers.Touch(Phase::Down, 7, 77, 0.5f, 0.5f, 720, 1280);
  t.Step();
  EXPECT_EQ(Flags(in, 1), "phr") << "let go of, then a new touch from pointer 1 again";
  EXPECT_EQ(Flags(in, 2), "--r");
}

TEST(WindowHostTest, FrameTimesAreClampedToAThirdOfASecond) {
  EXPECT_FLOAT_EQ(engine::ClampFrameSeconds(0.016f), 0.016f);
  // A long stall is cut to a third of a second, and a negative time becomes 0, so a frame never
  // runs backwards.
  EXPECT_FLOAT_EQ(engine::ClampFrameSeconds(5.0f), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine::ClampFrameSeconds(-1.0f), 0.0f);
}

}  // namespace
