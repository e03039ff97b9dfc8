/*
 * Places the active children that have a RectTransform in centred rows of equal cells. It runs
 * again on every LateUpdate, so changed settings or children take effect without any notification.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::LateUpdate() { Arrange(); }

void GridLayoutGroup::Arrange() {
  std::vector<RectTransform*> cells;
  for (Transform* child : transform()->children())
    if (child->gameObject()->activeSelf())
      if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(rect);
  if (cells.empty()) return;
  // Keeps the divisions below from dividing by zero when columns is 0 or negative.
  const int perRow = std::max(1, columns);
  const int count = static_cast<int>(cells.size());
  // Division rounded up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    // A short last row is centred by its own width. With 7 children at 3 per row, row 2 holds one
    // cell, whose x comes out as 0.
    const int inRow = std::min(perRow, count - row * perRow);
    const float width = static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
    const int column = i % perRow;
    // Centres, relative to the centre of this object's rectangle.
    const float x = -width * 0.5f + cellSize.x * 0.5f + static_cast<float>(column) * (cellSize.x + spacing.x);
    const float y = height * 0.5f - cellSize.y * 0.5f - static_cast<float>(row) * (cellSize.y + spacing.y);
    RectTransform* rect = cells[static_cast<std::size_t>(i)];
    rect->Place(Vec2(0.5f, 0.5f), Vec2(x, y), cellSize);
  }
}

}  // namespace engine
