// The monkey: seeded input that presses, drags and releases the pointer and
// holds keys, the same for the same seed.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input.h"
#include "engine/platform/monkey.h"
#include "engine/platform/screen.h"
#include "tests/support/test_run.h"

namespace {

// What the game saw over `frames` frames: one letter per press, release and key change.
std::string Watch(std::uint32_t seed, int frames) {
  keyhouse_test::TestRun t;
  engine::Screen::SetSize(720, 1280);
  engine::StartMonkey(t.run(), seed);
  std::string seen;
  for (int i = 0; i < frames; ++i) {
    t.Step();
    if (engine::Input::GetMouseButtonDown(0)) {
      const auto p = engine::Input::mousePosition();
      if (p.x < 0 || p.x > 720 || p.y < 0 || p.y > 1280) seen += "!";  // a press off the screen
      seen += "d";
    }
    if (engine::Input::GetMouseButtonUp(0)) seen += "u";
    if (engine::Input::GetKeyDown(engine::KeyCode::W) || engine::Input::GetKeyDown(engine::KeyCode::Space)) seen += "k";
  }
  return seen;
}

TEST(Monkey, presses_drags_and_keys_come_from_the_seed_alone) {
  const std::string first = Watch(7, 2000);
  EXPECT_GT(std::count(first.begin(), first.end(), 'd'), 50);
  EXPECT_GT(std::count(first.begin(), first.end(), 'u'), 50);
  EXPECT_GT(std::count(first.begin(), first.end(), 'k'), 3);
  EXPECT_EQ(first.find('!'), std::string::npos) << "every press lands on the screen";
  EXPECT_EQ(Watch(7, 2000), first);
  EXPECT_NE(Watch(8, 2000), first);
}

}  // namespace
