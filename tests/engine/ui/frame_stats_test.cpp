// The frame-statistics overlay: absent until asked for, then figures that
// follow the frames, with the median frame's phases adding up to it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/frame_stats.h"
#include "engine/ui/text.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;

// Work that grows every frame, so the frame time climbs steadily: 60 us more
// each frame, so that its median over a second is several times what any other
// phase of this empty scene costs, even on a loaded machine.
class GrowingWork : public engine::Component {
 public:
  int frame = 0;
  void Update() override {
    ++frame;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(60 * frame);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
};

struct Shown {
  double fps = 0, frame = 0, most = 0;
  int draws = -1;
  std::string costliest;
  std::vector<double> phases;
};

// Reads the figures back from the overlay's text, as a tester would.
Shown Read(const std::string& text) {
  Shown s;
  char most[32] = {};
  std::sscanf(text.c_str(), "%lf fps frame %lf ms %d draw calls\nmost: %31s %lf", &s.fps, &s.frame, &s.draws, most,
              &s.most);
  s.costliest = most;
  // From the third line on: name value pairs, one per phase, in frame order.
  std::istringstream lines(text);
  std::string line;
  for (int skip = 0; skip < 2; ++skip) std::getline(lines, line);
  std::string name;
  double value = 0;
  while (lines >> name >> value) s.phases.push_back(value);
  return s;
}

engine::Text* OverlayText() {
  auto* o = engine::GameObject::Find("FrameStatsText");
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

TEST(FrameStatsTest, NothingOfTheOverlayExistsUntilItIsShown) {
  TestRun t;
  t.Step(3);
  EXPECT_FALSE(engine::FrameStatsOverlay::Shown(t.run()));
  EXPECT_EQ(engine::GameObject::Find("FrameStats"), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<engine::FrameStatsOverlay>(), nullptr);
}

TEST(FrameStatsTest, TheFiguresFollowTheFramesAndThePhasesAddUpToTheFrame) {
  TestRun t;
  engine::GameObject::Create("Work")->AddComponent<GrowingWork>();
  engine::FrameStatsOverlay::SetShown(t.run(), true);
  ASSERT_NE(OverlayText(), nullptr);

  std::vector<std::string> texts;
  for (int frame = 0; frame < 90; ++frame) {
    t.Step();
    texts.push_back(OverlayText()->text);
  }
  const Shown first = Read(texts[30]);
  const Shown last = Read(texts.back());
  // Half a second apart the median frame has grown by about 1.8 ms: far beyond what a
  // busy machine's noise can hide, where two neighbouring frames may print alike.
  EXPECT_NE(texts[60], texts.back()) << "the figures stand still between frames";
  EXPECT_GT(last.frame, first.frame) << texts.back();
  EXPECT_NEAR(last.fps, 60.0, 0.5) << texts.back();
  EXPECT_EQ(last.draws, 0) << "headless, nothing is drawn";
  EXPECT_EQ(last.costliest, "update") << texts.back();

  for (const std::string& text : {texts[30], texts[60], texts.back()}) {
    const Shown s = Read(text);
    ASSERT_EQ(s.phases.size(), 9u) << text;
    double sum = 0;
    for (double p : s.phases) sum += p;
    // Nine figures and the frame, each rounded to 0.001 ms.
    EXPECT_NEAR(sum, s.frame, 0.001 * 5) << text;
    EXPECT_GT(s.frame, 0.0) << text;
  }
}

TEST(FrameStatsTest, HidingRemovesItUnlessTheCommandLineAskedForIt) {
  TestRun t;
  engine::FrameStatsOverlay::SetShown(t.run(), true);
  engine::FrameStatsOverlay::SetShown(t.run(), true);
  t.Step();
  EXPECT_EQ(t.run().FindObjectsOfType<engine::FrameStatsOverlay>().size(), 1u);
  engine::FrameStatsOverlay::SetShown(t.run(), false);
  t.Step();
  EXPECT_EQ(engine::GameObject::Find("FrameStats"), nullptr);

  engine::FrameStatsOverlay::ForceOn(t.run());
  engine::FrameStatsOverlay::SetShown(t.run(), false);
  t.Step();
  EXPECT_TRUE(engine::FrameStatsOverlay::Shown(t.run()));
}

}  // namespace
