// The resolution scale: the player's setting from the preferences, lowered step
// by step while frames run long, never below half, and raised again (never
// above the setting) once they are short; held at the setting when automatic
// scaling is off.

#include <gtest/gtest.h>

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

}  // namespace
