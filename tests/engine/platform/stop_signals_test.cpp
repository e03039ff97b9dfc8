// SIGINT and SIGTERM: a host loop takes the stop up and the run ends in order;
// a stop nobody takes up (a long load, a hang) ends the process within the
// grace, with the signal's exit code and one line.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/platform/headless_host.h"
#include "tests/support/test_run.h"

namespace {

#if GTEST_HAS_DEATH_TEST
using namespace std::chrono_literals;

TEST(StopSignalsDeathTest, AStopDuringALongStepEndsTheProcessWithTheSignalsCode) {
  EXPECT_EXIT(
      {
        engine::InstallStopSignals();
        std::raise(SIGTERM);
        for (;;) std::this_thread::sleep_for(1s);  // a load that never ends
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "keyhouse: stopped by a signal during a long step");
}

TEST(StopSignalsDeathTest, AStopTheHostLoopTakesUpLeavesTheTeardownItsTime) {
  EXPECT_EXIT(
      {
        engine::InstallStopSignals();
        keyhouse_test::TestRun t;
        std::raise(SIGINT);
        engine::RunHeadless(t.run(), 0);  // sees the stop at once
        std::this_thread::sleep_for(std::chrono::milliseconds(engine::kStopGraceMs * 2));  // a slow teardown
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "");
}

#endif

}  // namespace
