// Headings wrapped to the shortest signed turn: the automatic player's aim and
// the navigation agents' turn both read it.

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace {

// The result lies in [-180, 180): the upper end is left out, so 180 becomes -180. Whole turns drop
// out first, as in 370 - 360 = 10 and -725 + 720 = -5.
TEST(AngleWrapTest, ATurnIsWrappedToTheShortestSignedOneBelowAHalfTurn) {
  struct Case {
    const char* what;
    float degrees;
    float wrapped;
  };
  const Case cases[] = {
      {"no turn", 0, 0},
      {"a small turn left", -30, -30},
      {"just short of a half turn", 179.5f, 179.5f},
      {"a half turn reads as the one to the left", 180, -180},
      {"a half turn to the left stays", -180, -180},
      {"past a half turn to the right is a turn to the left", 190, -170},
      {"past a half turn to the left is a turn to the right", -190, 170},
      {"a whole turn and a bit", 370, 10},
      {"many turns back", -725, -5},
  };
  for (const Case& c : cases) EXPECT_NEAR(engine::WrapAngle180(c.degrees), c.wrapped, 1e-4f) << c.what;
}

TEST(AngleWrapTest, TheTurnBetweenTwoHeadingsCrossesNorthTheShortWay) {
  // The turn is target minus current heading: 10 - 350 = -340, which wraps to 20, a short turn
  // across north. Swapping the two flips the sign.
  EXPECT_NEAR(engine::WrapAngle180(10.0f - 350.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(engine::WrapAngle180(350.0f - 10.0f), -20.0f, 1e-4f);
}

}  // namespace
