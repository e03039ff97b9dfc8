// The on-screen joystick: axes while dragged, press and release notifications,
// and the keys that drive it on desktop.
#include <string>
#include <vector>

#include "engine/ui/joystick.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;

// A game-side extension: it records, before the joystick's own handling runs,
// whether the joystick already thought itself pressed.
class RecordingJoystick : public engine::Joystick {
 public:
  // What each handler found on entry, in order; moves are not logged, so a press, several drags
  // and a release leave two entries.
  std::vector<std::string> log;
  void OnPointerDown(engine::PointerEventData& e) override {
    // The state is read before the base handler runs, because that handler is what makes
    // IsPressed() true. A press that arrived while the stick was already held would leave
    // "down(pressed)".
    log.push_back(IsPressed() ? "down(pressed)" : "down");
    engine::Joystick::OnPointerDown(e);
  }
  void OnPointerUp(engine::PointerEventData& e) override {
    log.push_back(IsPressed() ? "up" : "up(released)");
    engine::Joystick::OnPointerUp(e);
  }
};

class JoystickTest : public keyhouse_test::UiTest {
 protected:
  // A pad of 200 x 200 pixels (radius 100) whose lower-left corner is at `corner`.
  RecordingJoystick* MakeStick(const char* name, Vec2 corner) {
    auto* o = engine::GameObject::Create(name);
    o->transform()->SetParent(root(), false);
    auto* j = o->AddComponent<RecordingJoystick>();
    // Anchor (0, 0) measures `corner` from the root's lower-left, so a corner of (100, 100) with
    // this size puts the centre at (200, 200).
    j->rectTransform()->Place(Vec2(0, 0), corner, Vec2(200, 200));
    return j;
  }
  // Centred at (200, 200).
  RecordingJoystick* stick = MakeStick("Stick", Vec2(100, 100));
};

// Axes are the offset from the pad's centre divided by the radius of 100, so 50 pixels up gives
// 0.5. The length is limited to 1, not each axis by itself: (0, 0) lies 200 left and 200 down,
// which becomes -0.7071 on both.
TEST_F(JoystickTest, AxesFollowTheDragWithinTheRadiusAndReturnToZeroOnRelease) {
  Press(Vec2(200, 200));
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0);
  DragTo(Vec2(200, 250));
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
  DragTo(Vec2(600, 200));  // far beyond the rim
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  DragTo(Vec2(0, 0));
  EXPECT_NEAR(stick->Horizontal(), -0.7071f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), -0.7071f, 1e-3f);
  Release(Vec2(0, 0));
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0);
  EXPECT_EQ(stick->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(JoystickTest, OnlyAPressInsideTheRoundPadCounts) {
  // 90 pixels off on both axes is about 127 from the centre, more than the radius of 100.
  Tap(Vec2(110, 110));  // inside the square, outside the circle
  EXPECT_TRUE(stick->log.empty());
}

TEST_F(JoystickTest, TheDeadZoneAndAxisOptionsShapeTheAxes) {
  stick->deadZone = 0.2f;
  stick->axisOptions = engine::AxisOptions::Vertical;
  // Offsets of 0.1 and 0.05 of the radius stay under the dead zone of 0.2.
  Press(Vec2(210, 205));
  EXPECT_FLOAT_EQ(stick->Vertical(), 0);
  // The raw offset is (0.9, 0.6), longer than 1. The 0.6 shows that the unused axis is dropped
  // before the length is limited, which would otherwise give about 0.55, and that the dead zone
  // does not rescale what lies beyond it.
  DragTo(Vec2(290, 260));
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.6f);
}

TEST_F(JoystickTest, KeysPressAndPushTheJoystickWithTheSameNotifications) {
  stick->keys = engine::WasdKeys();
  input.KeyDown(engine::KeyCode::W);
  t.Step(2);
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
  // Two keys make a diagonal of length 1, as a drag does. Adding D to a held W is no second press,
  // so the log below still has a single "down".
  input.KeyDown(engine::KeyCode::D);
  t.Step();
  EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
  input.KeyUp(engine::KeyCode::W);
  input.KeyUp(engine::KeyCode::D);
  t.Step();
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FLOAT_EQ(stick->Vertical(), 0);
  EXPECT_EQ(stick->log, (std::vector<std::string>{"down", "up"}));
  input.KeyDown(engine::KeyCode::UpArrow);  // not this joystick's keys
  t.Step();
  EXPECT_FALSE(stick->IsPressed());
}

// Two thumbs: pointer 1 on the stick at (200, 200), pointer 2 on a second one at (520, 200).
class TwoStickTest : public JoystickTest {
 protected:
  // Spans x 420 to 620 while the first pad ends at 300, so no touch can fall on both.
  RecordingJoystick* other = MakeStick("Other", Vec2(420, 100));
};

TEST_F(TwoStickTest, EachStickFollowsTheFingerThatPressedIt) {
  input.PointerDown(Vec2(200, 200), 1);
  input.PointerDown(Vec2(520, 200), 2);
  t.Step();
  input.PointerMove(Vec2(200, 250), 1);
  input.PointerMove(Vec2(570, 200), 2);
  t.Step();
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(other->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(other->Vertical(), 0.0f);

  // Ending pointer 1 must zero only its own stick. In the same step pointer 2 moves 100 pixels
  // above its centre, exactly to the rim, hence 1.0.
  input.PointerUp(Vec2(200, 250), 1);  // the first thumb lets go
  input.PointerMove(Vec2(520, 300), 2);
  t.Step();
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  EXPECT_TRUE(other->IsPressed());
  EXPECT_FLOAT_EQ(other->Vertical(), 1.0f);
  EXPECT_EQ(stick->log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(other->log, (std::vector<std::string>{"down"}));
}

TEST_F(TwoStickTest, ASecondFingerOnAHeldStickIsIgnored) {
  // Pressed off centre, so the axis is 0.5 at once, without a drag.
  input.PointerDown(Vec2(200, 250), 1);
  t.Step();
  input.PointerDown(Vec2(200, 150), 2);
  input.PointerMove(Vec2(250, 200), 2);
  t.Step();
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f) << "still where the first finger holds it";
  input.PointerUp(Vec2(250, 200), 2);
  t.Step();
  EXPECT_TRUE(stick->IsPressed());
  // The override logs before anything else, so a single "down" proves that neither the second
  // finger's press nor its release reached the handlers.
  EXPECT_EQ(stick->log, (std::vector<std::string>{"down"}));
}

TEST_F(TwoStickTest, LosingFocusReleasesBothSticks) {
  input.PointerDown(Vec2(200, 250), 1);
  input.PointerDown(Vec2(570, 200), 2);
  t.Step();
  // Both sticks are deflected at this point, so the zero directions below come from the release,
  // which arrives through the ordinary OnPointerUp.
  input.ReleaseAll();
  t.Step();
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_FALSE(other->IsPressed());
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(other->Direction(), Vec2(0, 0));
  EXPECT_EQ(other->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(JoystickTest, ItIsForWalkingUnlessSetOtherwise) {
  EXPECT_EQ(stick->joystickUsedFor, JoystickUsedFor::Movment);
  EXPECT_EQ(static_cast<int>(JoystickUsedFor::Rotation), 1);
}

}  // namespace
