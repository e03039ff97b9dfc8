// Run-wide state made on first use, also when making it needs other state.

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_run.h"

namespace {

struct Leaf {
  int value = 7;
};
// Many types, so that the inner request grows the state table.
template <int N>
struct Filler {
  int n = N;
};
struct Outer {
  int leafValue;
  Outer() {
    auto& run = engine::Run::Current();
    run.State<Filler<1>>();
    run.State<Filler<2>>();
    run.State<Filler<3>>();
    run.State<Filler<4>>();
    leafValue = run.State<Leaf>().value;
  }
};

TEST(RunStateTest, StateWhoseConstructorAsksForOtherStateIsKept) {
  keyhouse_test::TestRun t;
  Outer& outer = t.run().State<Outer>();
  EXPECT_EQ(outer.leafValue, 7);
  EXPECT_EQ(&t.run().State<Outer>(), &outer);
  EXPECT_EQ(t.run().State<Filler<4>>().n, 4);
}

}  // namespace
