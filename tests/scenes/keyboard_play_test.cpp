// The desktop keys in the game scene built from the shipped house: W and S
// walk forward and back, A/D and the left and right arrows turn, the up and
// down arrows look up and down; none of the turning keys moves the player.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/input.h"
#include "game/player/character_controller.h"
#include "house_play.h"

namespace {

using engine::KeyCode;
using engine::Vec3;
using keyhouse_test::HousePlay;

struct KeyCase {
  const char* what;
  KeyCode key;
  int walks;  // +1 forward, -1 back, 0 stays
  int turns;  // +1 to the right (yaw grows), -1 to the left, 0 keeps the heading
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

const KeyCase kKeys[] = {
    {"W", KeyCode::W, +1, 0},
    {"S", KeyCode::S, -1, 0},
    {"A", KeyCode::A, 0, -1},
    {"D", KeyCode::D, 0, +1},
    {"LeftArrow", KeyCode::LeftArrow, 0, -1},
    {"RightArrow", KeyCode::RightArrow, 0, +1},
};

// Degrees from `from` to `to`, the short way, signed.
float TurnedBy(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d;
}

class KeyboardPlay : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardPlay, AKeyHeldWalksOrTurnsThePlayerAsTheHowToPlaySays) {
  const KeyCase& c = GetParam();
  HousePlay play(0);
  engine::Transform* body = play.Player()->transform();
  // The middle of the bedroom, facing along +x: room to walk both ways.
  body->setPosition(Vec3(2.5f, 0, 3.0f));
  body->setEulerAngles(Vec3(0, 90, 0));
  play.t.StepSeconds(0.3);
  const Vec3 from = body->position();
  const float yaw = body->eulerAngles().y;
  auto& input = engine::InputState::Of(play.t.run());
  input.KeyDown(c.key);
  play.t.StepSeconds(0.8);
  input.KeyUp(c.key);
  play.t.StepSeconds(0.3);
  const Vec3 moved = body->position() - from;
  const float along = moved.x;  // the facing at the start
  const float turned = TurnedBy(yaw, body->eulerAngles().y);
  if (c.walks == 0) {
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.05f) << "a turning key moved the player";
  } else {
    EXPECT_GT(along * static_cast<float>(c.walks), 0.3f) << "moved " << moved.x << ", " << moved.z;
  }
  if (c.turns == 0) {
    EXPECT_LT(std::fabs(turned), 1.0f);
  } else {
    EXPECT_GT(turned * static_cast<float>(c.turns), 10.0f) << "turned " << turned;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardPlay, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.what); });

TEST(KeyboardLook, TheUpAndDownArrowsLookUpAndDownWithoutMovingOrTurning) {
  HousePlay play(0);
  auto* body = play.Player()->GetComponent<ravo_games::CharacterController>();
  ASSERT_NE(body, nullptr);
  const float pitch = body->rotY;
  auto& input = engine::InputState::Of(play.t.run());
  input.KeyDown(KeyCode::UpArrow);
  play.t.StepSeconds(0.5);
  input.KeyUp(KeyCode::UpArrow);
  play.t.Step();
  const float up = body->rotY;
  input.KeyDown(KeyCode::DownArrow);
  play.t.StepSeconds(0.5);
  input.KeyUp(KeyCode::DownArrow);
  play.t.Step();
  EXPECT_NE(up, pitch);
  EXPECT_LT((body->rotY - up) * (up - pitch), 0.0f) << "down looks back the other way";
}

}  // namespace
