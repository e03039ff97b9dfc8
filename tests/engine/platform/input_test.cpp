// The frame's view of the pointer and keys, as game code reads it.
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/platform/window_host.h"
#include "tests/support/test_run.h"

namespace {

using engine::Input;
using engine::InputState;
using engine::KeyCode;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  keyhouse_test::TestRun t;
  InputState& in = InputState::Of(t.run());
};

TEST_F(InputTest, APressIsSeenInExactlyOneFrameWhileHeldLastsUntilRelease) {
  in.PointerDown(Vec2(100, 200));
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), engine::Vec3(100, 200, 0));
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
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysAreHeldUntilReleasedAndAQuickTapCountsForOneFrame) {
  in.KeyDown(KeyCode::W);
  t.Step(3);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  in.KeyUp(KeyCode::W);
  in.KeyDown(KeyCode::Space);
  in.KeyUp(KeyCode::Space);
  t.Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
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
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(WindowHostTest, FrameTimesAreClampedToAThirdOfASecond) {
  EXPECT_FLOAT_EQ(engine::ClampFrameSeconds(0.016f), 0.016f);
  EXPECT_FLOAT_EQ(engine::ClampFrameSeconds(5.0f), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine::ClampFrameSeconds(-1.0f), 0.0f);
}

}  // namespace
