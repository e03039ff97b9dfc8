// The game scene's phase hooks run in the order of the one table in
// engine/core/hook_order.h, and every hook it registers uses a slot of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/hook_order.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

constexpr bool TableRunsInFrameOrder() {
  for (std::size_t i = 1; i < engine::kHookOrder.size(); ++i) {
    const auto& a = engine::kHookOrder[i - 1];
    const auto& b = engine::kHookOrder[i];
    if (a.phase > b.phase || (a.phase == b.phase && a.order >= b.order)) return false;
  }
  return true;
}
static_assert(TableRunsInFrameOrder(), "kHookOrder lists the slots by phase, then by rising order, each once");

// Position of `slot` in the table, or -1 for a slot the table does not hold.
int TablePosition(const engine::HookSlot& slot) {
  for (std::size_t i = 0; i < engine::kHookOrder.size(); ++i) {
    const auto& s = engine::kHookOrder[i];
    if (s.phase == slot.phase && s.order == slot.order && std::string(s.name) == slot.name)
      return static_cast<int>(i);
  }
  return -1;
}

TEST(HookOrder, TheGameSceneRunsItsHooksInTheOrderOfTheTable) {
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  std::vector<engine::HookSlot> ran;
  t.run().Frames().SetHookObserver([&](const engine::HookSlot& slot) { ran.push_back(slot); });

  std::vector<std::string> seen;
  for (int frame = 0; frame < 30; ++frame) {  // the opening cutscene and the download are under way
    SCOPED_TRACE("frame " + std::to_string(frame));
    ran.clear();
    t.Step();
    int previous = -1;
    for (const auto& slot : ran) {
      const int position = TablePosition(slot);
      EXPECT_GE(position, 0) << "\"" << slot.name << "\" is not a slot of the table";
      EXPECT_GE(position, previous) << "\"" << slot.name << "\" ran after a later slot";
      previous = std::max(previous, position);
      if (std::find(seen.begin(), seen.end(), slot.name) == seen.end()) seen.push_back(slot.name);
    }
  }
  for (const char* expected : {"input fold", "UI dispatch", "HTTP poll", "ad simulator", "animators", "directors"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected << " never ran";
}

}  // namespace
