/*
 * Checks how an integer setting with a range treats values outside it. Reading falls back to the
 * default, logs one line and keeps the stored value, while writing moves the value to the nearest
 * bound, stores it and returns it. The tests share one setting and look at both PlayerPrefs and
 * the run's log lines.
 */
#include "game/framework/int_setting.h"

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "tests/support/test_run.h"

namespace {

// In order: key, lowest value, highest value, default. Both bounds belong to the range.
constexpr Utils::IntSetting kPercent{"testPercent", 25, 300, 100};

TEST(IntSetting, AnAbsentKeyReadsAsTheDefaultWithoutALogLine) {
  keyhouse_test::TestRun t;
  EXPECT_EQ(Utils::ReadIntSetting(kPercent), 100);
  EXPECT_TRUE(t.Lines().empty());
}

TEST(IntSetting, StoredValuesInsideTheRangeAreReadAsStoredAndOthersFallBackWithOneLine) {
  struct Case {
    int stored;
    int read;
    bool logged;
  };
  const Case cases[] = {{25, 25, false}, {300, 300, false}, {180, 180, false},
                        {24, 100, true}, {301, 100, true},  {-5, 100, true}};
  for (const Case& c : cases) {
    // A new run for each case keeps one case's log line out of the next case's count.
    keyhouse_test::TestRun t;
    engine::PlayerPrefs::SetInt(kPercent.key, c.stored);
    EXPECT_EQ(Utils::ReadIntSetting(kPercent), c.read) << c.stored;
    if (c.logged) {
      ASSERT_EQ(t.Lines().size(), 1u) << c.stored;
      EXPECT_EQ(t.Lines()[0], "Setting testPercent = " + std::to_string(c.stored) + " is outside 25..300; using 100");
      EXPECT_EQ(engine::PlayerPrefs::GetInt(kPercent.key), c.stored) << "the reader leaves the store alone";
    } else {
      EXPECT_TRUE(t.Lines().empty()) << c.stored;
    }
  }
}

TEST(IntSetting, WritingClampsIntoTheRange) {
  keyhouse_test::TestRun t;
  EXPECT_EQ(Utils::WriteIntSetting(kPercent, 1000), 300);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kPercent.key), 300);
  EXPECT_EQ(Utils::WriteIntSetting(kPercent, 10), 25);
  EXPECT_EQ(Utils::WriteIntSetting(kPercent, 150), 150);
  EXPECT_EQ(Utils::ReadIntSetting(kPercent), 150);
}

}  // namespace
