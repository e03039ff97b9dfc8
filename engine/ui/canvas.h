#pragma once
// The root of a UI: a screen-space overlay drawn over the 3D scene. Its rect
// covers the screen; canvas units scale with the screen from a reference
// resolution (matching width, height or between, in the log domain), so a
// layout made for 720 × 1280 keeps its proportions on other phones.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{720, 1280};  ///< canvas units
  /// 0 matches the width, 1 the height, in between blends. [Limit: 0..1]
  float matchWidthOrHeight = 0.5f;
  /// Canvases with higher values draw over lower ones and take the pointer first.
  int sortingOrder = 0;

  void Awake() override;
  /// Screen pixels per canvas unit.
  float scaleFactor() const;
};

}  // namespace engine
