// The resolution scale: the player's setting from the preferences, lowered step
// by step while frames run long, never below half, and raised again (never
// above the setting) once they are short; held at the setting when automatic
// scaling is off. In a page it aims at the game's frame-rate cap instead, and
// a raise that drops back at once waits longer before the next.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/preferences.h"
#include "engine/render/resolution_scale.h"
#include "tests/support/test_run.h"

namespace {

using engine::ResolutionScale;

float AfterFrames(ResolutionScale& s, float seconds, int frames) {
  for (int i = 0; i < frames; ++i) s.Observe(seconds);
  return s.current;
}

TEST(ResolutionScaleTest, TheSettingComesFromThePreferencesWithinItsRange) {
  const struct {
    int stored;
    float setting;
  } cases[] = {{100, 1.0f}, {75, 0.75f}, {30, 0.5f}, {130, 1.0f}};
  for (const auto& c : cases) {
    keyhouse_test::TestRun t;
    engine::PlayerPrefs::SetInt("resolutionScale", c.stored);
    ResolutionScale s;
    EXPECT_FLOAT_EQ(s.setting, c.setting) << c.stored;
    EXPECT_FLOAT_EQ(s.current, c.setting) << "the first frame is drawn at the setting";
  }
}

TEST(ResolutionScaleTest, LongFramesLowerItStepByStepToHalfAndShortOnesRaiseItBackToTheSetting) {
  keyhouse_test::TestRun t;
  ResolutionScale s;
  EXPECT_FLOAT_EQ(AfterFrames(s, 1.0f / 60, 600), 1.0f) << "short frames keep the full size";
  EXPECT_FLOAT_EQ(AfterFrames(s, 0.1f, ResolutionScale::kFramesBetweenChanges), 1.0f - ResolutionScale::kStep)
      << "one step after a run of long frames, not at the first";
  EXPECT_FLOAT_EQ(AfterFrames(s, 0.1f, 2000), ResolutionScale::kLowest);
  EXPECT_FLOAT_EQ(AfterFrames(s, 1.0f / 60, 5000), 1.0f) << "back up, and not beyond the setting";
}

TEST(ResolutionScaleTest, WithoutAutomaticScalingLongFramesKeepTheSetting) {
  keyhouse_test::TestRun t;
  engine::PlayerPrefs::SetInt("resolutionScale", 75);
  engine::PlayerPrefs::SetInt("resolutionAuto", 0);
  ResolutionScale s;
  EXPECT_FALSE(s.automatic);
  EXPECT_FLOAT_EQ(AfterFrames(s, 0.2f, 500), 0.75f);
}

// Frames at `fps` until the scale changes (or `most` frames); the frames seen.
int FramesUntilChange(ResolutionScale& s, float fps, int most) {
  const float before = s.current;
  for (int i = 1; i <= most; ++i) {
    s.Observe(1.0f / fps);
    if (s.current != before) return i;
  }
  return -1;
}

TEST(ResolutionScaleTest, AimedAtAFrameRateFramesThatMissItLowerTheScaleAndFramesOnTimeRaiseIt) {
  const struct {
    const char* name;
    int aim;
    float fps;        // the frames seen at the full size
    float afterward;  // the scale after 600 of them
  } cases[] = {
      {"a window's 50 fps frames are short enough", 0, 50, 1.0f},
      {"50 fps misses a 60 fps aim", 60, 50, ResolutionScale::kLowest},
      {"frames a little slower than 60 fps are still on time", 60, 58.5f, 1.0f},
      {"30 fps keeps up with a game capped at 30", 30, 30, 1.0f},
      {"27 fps misses it", 30, 27, ResolutionScale::kLowest},
  };
  for (const auto& c : cases) {
    keyhouse_test::TestRun t;
    ResolutionScale s;
    s.aim = c.aim;
    EXPECT_FLOAT_EQ(AfterFrames(s, 1.0f / c.fps, 600), c.afterward) << c.name;
  }
  keyhouse_test::TestRun t;
  ResolutionScale s;
  s.aim = 60;
  AfterFrames(s, 1.0f / 40, 600);
  ASSERT_FLOAT_EQ(s.current, ResolutionScale::kLowest);
  EXPECT_FLOAT_EQ(AfterFrames(s, 1.0f / 60, 600), 1.0f) << "frames on time at the display's rate raise it back";
}

TEST(ResolutionScaleTest, AimedARaiseThatDropsBackAtOnceWaitsTwiceAsLongBeforeTheNextUpToALimit) {
  keyhouse_test::TestRun t;
  ResolutionScale s;
  s.aim = 60;
  AfterFrames(s, 1.0f / 50, 60);
  const float low = s.current;
  ASSERT_LT(low, 1.0f);
  // The device keeps up at `low` and misses at the size above it.
  const auto onTime = [&] { return s.current <= low ? 60.0f : 50.0f; };
  int wait = ResolutionScale::kFramesBeforeRaise;
  for (int round = 0; round < 7; ++round) {
    // Settled at `low` (the mean frame on time again) for exactly the wait: then the raise.
    int frames = 0;
    while (s.current == low && frames < 100000) {
      s.Observe(1.0f / onTime());
      ++frames;
    }
    EXPECT_EQ(frames, wait) << "round " << round;
    EXPECT_GT(s.current, low);
    EXPECT_GT(FramesUntilChange(s, onTime(), ResolutionScale::kFramesBeforeRaise), 0) << "the raise drops back";
    EXPECT_FLOAT_EQ(s.current, low);
    wait = std::min(2 * wait, ResolutionScale::kMostRaiseWaits * ResolutionScale::kFramesBeforeRaise);
  }
  // Once the size above keeps up, the raise holds, and the next one waits as at first.
  AfterFrames(s, 1.0f / 60, 100000);
  EXPECT_FLOAT_EQ(s.current, 1.0f);
  ASSERT_GT(FramesUntilChange(s, 50, 1000), 0);
  EXPECT_EQ(FramesUntilChange(s, 60, 100000), ResolutionScale::kFramesBeforeRaise) << "the wait starts over";
}

TEST(ResolutionScaleTest, APageAimsAtTheGameCapNoFasterThanTheDisplayAndAWindowAimsAtNothing) {
  const struct {
    int cap;
    int inAPage;
  } cases[] = {{60, 60}, {30, 30}, {0, 60}, {120, 60}};
  for (const auto& c : cases)
    EXPECT_EQ(ResolutionScale::AimFor(c.cap), ResolutionScale::kPacedByThePage ? c.inAPage : 0) << c.cap;
}

}  // namespace
