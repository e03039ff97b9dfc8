// The frame-rate cap in a host the display hands its frames to: which display
// frames run a game frame, at the common display rates, with uneven display
// frames, and after a hitch.

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/frame_pacing.h"

namespace {

using engine::FramePacer;

// Game frames run in `seconds` of display frames whose gaps `gapMs` gives.
int FramesRun(FramePacer& pacer, int cap, double seconds, const std::function<double(int)>& gapMs, double startMs = 0) {
  int run = 0;
  double now = startMs;
  for (int i = 0; now < startMs + seconds * 1000.0; ++i, now += gapMs(i))
    if (pacer.Due(now, cap)) ++run;
  return run;
}

TEST(FramePacerTest, ACapRunsItsRateOnEveryCommonDisplayAndEveryFrameOfASlowerOne) {
  const struct {
    const char* name;
    double displayHz;
    int cap;
    int perSecond;  // game frames in 10 s / 10
  } cases[] = {
      {"60 Hz, capped at 60", 60, 60, 60},
      {"120 Hz", 120, 60, 60},
      {"90 Hz: two of every three display frames", 90, 60, 60},
      {"144 Hz", 144, 60, 60},
      {"60 Hz, capped at 30: every second one", 60, 30, 30},
      {"a display a little faster than the cap skips nothing", 60.2, 60, 60},
      {"a display a little slower than the cap runs every frame", 59.5, 60, 59},
      {"a host slower than the cap runs every frame it gets", 40, 60, 40},
      {"no cap: every display frame", 144, 0, 144},
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    const int run = FramesRun(pacer, c.cap, 10, [&](int) { return 1000.0 / c.displayHz; });
    EXPECT_NEAR(run / 10.0, c.perSecond, 2.0) << c.name;
  }
}

TEST(FramePacerTest, UnevenDisplayFramesRunCloseToTheCap) {
  // A browser without its own frame limit: display frames 1 to 5 ms apart
  // (a frame due 4 ms early at every turn would make 79 a second).
  FramePacer pacer;
  const int run = FramesRun(pacer, 60, 10, [](int i) { return 1.0 + (i * 7 % 5); });
  EXPECT_GE(run, 10 * 57);
  EXPECT_LE(run, 10 * 68);
}

TEST(FramePacerTest, AfterAHitchTheFramesGoOnAtTheCapWithoutABurst) {
  FramePacer pacer;
  const auto fast = [](int) { return 2.0; };
  FramesRun(pacer, 60, 1, fast);
  EXPECT_TRUE(pacer.Due(1000.0 + 500.0, 60)) << "the frame after a half-second hitch runs";
  EXPECT_LE(FramesRun(pacer, 60, 0.1, fast, 1502.0), 7) << "and the next tenth of a second no more than the cap's";
}

}  // namespace
