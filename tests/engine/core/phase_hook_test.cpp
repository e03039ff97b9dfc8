// Engine services register phase hooks lazily, sometimes from inside another
// hook of the same phase (a click listener that starts the first download).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_run.h"

namespace {

TEST(PhaseHookTest, AHookAddedDuringItsOwnPhaseRunsFromTheNextFrameAndNothingElseShifts) {
  keyhouse_test::TestRun t;
  std::vector<std::string> calls;
  bool added = false;
  for (int i = 0; i < 8; ++i)  // enough hooks that a push would reallocate the list
    t.run().AddPhaseHook(engine::HookSlot{engine::Phase::Input, i, "test"}, [&, i] {
      calls.push_back("h" + std::to_string(i));
      if (i == 3 && !added) {
        added = true;
        t.run().AddPhaseHook(engine::HookSlot{engine::Phase::Input, -5, "test"}, [&] { calls.push_back("late"); });
      }
    });
  t.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7"}));
  calls.clear();
  t.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7"}));
}

}  // namespace
