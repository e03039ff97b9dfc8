#pragma once
// Lays out the active children of its object in a grid of equal cells, rows
// filled left to right from the top, the whole grid centred in the object's
// rectangle. Children are placed every frame before drawing (LateUpdate), so
// children added during a frame are in place for the next frame's pointer.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100, 100};  ///< canvas units
  Vec2 spacing{0, 0};       ///< canvas units between cells
  /// Cells per row. [Limit: >= 1]
  int columns = 3;

  void LateUpdate() override;
  /// Places the children now.
  void Arrange();
};

}  // namespace engine
