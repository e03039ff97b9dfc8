// The grid layout: equal cells in rows from the top, each row centred.

#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;

// Lays out four small images with a three-column grid and compares their screen rectangles with
// positions worked out by hand. The cells start at 5 × 5, so the expected 200 × 100 can come only
// from the grid. A full row is 3 × 200 + 2 × 20 = 640 wide, which puts its centres at -220, 0 and
// +220.
class GridLayoutTest : public keyhouse_test::UiTest {};

TEST_F(GridLayoutTest, ChildrenFillRowsFromTheTopAndAShortRowIsCentred) {
  // A 700 × 400 holder centred on the 720 × 1280 screen.
  auto* holder = engine::CreateImage(root(), "Holder", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(700, 400));
  auto* grid = holder->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = Vec2(200, 100);
  grid->spacing = Vec2(20, 10);
  grid->columns = 3;
  engine::Image* cells[4];
  for (int i = 0; i < 4; ++i)
    cells[i] = engine::CreateImage(holder->transform(), "Cell" + std::to_string(i), Vec2(0, 0), Vec2(0, 0), Vec2(5, 5));
  auto* hidden = engine::CreateImage(holder->transform(), "Hidden", Vec2(0, 0), Vec2(0, 0), Vec2(5, 5));
  // Must be inactive before the step that lays out the grid. Counted as a fifth cell, it would
  // share the second row and push cell 3 from the middle to -110.
  hidden->gameObject()->SetActive(false);
  t.Step();

  const Vec2 middle(360, 640);
  struct Case {
    int cell;
    Vec2 centre;
  };
  // Two rows of 100 with 10 between: row centres at +55 and -55.
  const Case cases[] = {{0, middle + Vec2(-220, 55)}, {1, middle + Vec2(0, 55)}, {2, middle + Vec2(220, 55)},
                        {3, middle + Vec2(0, -55)}};
  for (const Case& c : cases) {
    const engine::UiRect r = cells[c.cell]->ScreenRect();
    EXPECT_NEAR(r.center().x, c.centre.x, 0.01f) << c.cell;
    EXPECT_NEAR(r.center().y, c.centre.y, 0.01f) << c.cell;
    EXPECT_NEAR(r.width(), 200, 0.01f);
    EXPECT_NEAR(r.height(), 100, 0.01f);
  }
  EXPECT_NEAR(hidden->rectTransform()->anchoredPosition.x, 0, 0.01f) << "inactive children keep their place";
}

}  // namespace
