#pragma once
// The rectangle of a UI object, relative to its parent's rectangle.
//
// Units: canvas units (pixels of the canvas's reference resolution), y up.
// anchorMin/anchorMax are fractions (0..1) of the parent rectangle; the pivot
// is a fraction of this rectangle; anchoredPosition is the pivot's offset from
// the anchor point; sizeDelta is the size beyond the anchors' span (the size
// itself when both anchors are equal). The object's Transform localScale (x, y)
// scales the rectangle and its children about the pivot.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle in screen pixels, origin bottom-left, y up.
struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  ///< canvas units
  Vec2 sizeDelta{100, 100};     ///< canvas units
  /// The rectangle is the screen's safe area (Screen::safeArea) inside the
  /// parent's rectangle; anchors, pivot, position and size are not used. HUD
  /// panels sit under one such object, clear of notches and rounded corners.
  bool fitsSafeArea = false;
  /// The rectangle keeps its size while it fits in the parent's; past that it
  /// shrinks about its pivot, aspect kept, until it fits (a portrait panel on
  /// a landscape screen). Its children shrink with it.
  bool shrinkToFit = false;

  /// Anchors at the parent's corners, no offsets: fills the parent.
  void Stretch();
  /// Anchors and pivot at one point of the parent (e.g. (0,0) bottom-left), then
  /// `position` from there and `size`.
  void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

  /// The rectangle on screen, in pixels (canvas scale and local scales applied).
  UiRect ScreenRect() const;
  /// Size in canvas units (before any local scale).
  Vec2 RectSize() const;
  /// Pixels per canvas unit here (the canvas scale times the local scales above).
  float PixelScale() const;

 private:
  struct Placed {
    UiRect rect;
    Vec2 unit{1, 1};        // pixels per canvas unit for children
    Vec2 parentUnit{1, 1};  // pixels per canvas unit of the parent
    Vec2 unscaled{0, 0};    // size in pixels before the own local scale
  };
  Placed Compute() const;
};

}  // namespace engine
