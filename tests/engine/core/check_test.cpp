// A programmer's mistake caught by KH_CHECK: a debug build stops with the
// message; a release build logs one line naming the place and returns safely.
#include <gtest/gtest.h>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "tests/support/test_run.h"

namespace {

int ChildAt(int index, int count) {
  KH_CHECK(index >= 0 && index < count, "no child at that index", -1);
  return index;
}

TEST(Check, ACheckThatHoldsLetsTheFunctionGoOn) {
  keyhouse_test::TestRun t;
  EXPECT_EQ(ChildAt(2, 3), 2);
  EXPECT_TRUE(t.Lines().empty());
}

#ifdef NDEBUG
TEST(Check, AFailedCheckInAReleaseBuildLogsThePlaceAndReturnsTheSafeValue) {
  keyhouse_test::TestRun t;
  EXPECT_EQ(ChildAt(3, 3), -1);
  ASSERT_EQ(t.Lines().size(), 1u);
  EXPECT_NE(t.Lines()[0].find("check_test.cpp:12: no child at that index"), std::string::npos) << t.Lines()[0];

  auto* o = engine::GameObject::Create("Crate");
  o->setLayer(40);
  EXPECT_EQ(o->layer(), 0) << "the bad layer is refused";
  EXPECT_EQ(t.Lines().size(), 2u);
}
#else
TEST(CheckDeathTest, AFailedCheckInADebugBuildStopsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ChildAt(3, 3), "check_test.cpp:12: no child at that index");
  EXPECT_DEATH(
      {
        keyhouse_test::TestRun t;
        engine::GameObject::Create("Crate")->setLayer(40);
      },
      "layers are 0..31");
}
#endif

}  // namespace
