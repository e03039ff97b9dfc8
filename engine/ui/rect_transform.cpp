/*
 * Turns anchors, pivot, offsets and scales into a rectangle in screen pixels. The public queries
 * all go through Compute, which recurses up the parents to a canvas or, failing that, the bare
 * screen, then works back down. Nothing is cached, so each query walks the chain again and sees
 * current values.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

// The pivot is left as it was; it still matters for local scale.
void RectTransform::Stretch() {
  anchorMin = Vec2(0, 0);
  anchorMax = Vec2(1, 1);
  anchoredPosition = Vec2(0, 0);
  sizeDelta = Vec2(0, 0);
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

RectTransform::Placed RectTransform::Compute() const {
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (const Canvas* canvas = GetComponent<Canvas>()) {
    float s = canvas->scaleFactor();
    return {UiRect{Vec2(0, 0), screen}, Vec2(s, s), Vec2(s, s), screen};
  }
  // The nearest ancestor with a rect; objects without one pass their parent's through.
  Placed parent{UiRect{Vec2(0, 0), screen}, Vec2(1, 1), Vec2(1, 1), screen};
  if (const Transform* up = transform()->parent())
    if (const RectTransform* rt = up->gameObject()->GetComponentInParent<RectTransform>()) parent = rt->Compute();
  const Vec2 unit = parent.unit;
  if (fitsSafeArea) {
    const ScreenArea safe = Screen::safeArea();
    const Vec2 lo = glm::max(parent.rect.min, Vec2(safe.minX, safe.minY));
    // Where the parent and safe area don't overlap, this gives an empty rectangle, not a negative
    // size.
    const Vec2 hi = glm::max(lo, glm::min(parent.rect.max, Vec2(safe.maxX, safe.maxY)));
    return {UiRect{lo, hi}, unit, unit, hi - lo};
  }
  const Vec2 span = parent.rect.size();
  Vec2 anchorLo = parent.rect.min + anchorMin * span;
  Vec2 anchorHi = parent.rect.min + anchorMax * span;
  Vec3 ls = transform()->localScale();
  Vec2 scale(ls.x, ls.y);
  Vec2 size = (anchorHi - anchorLo) + sizeDelta * unit;
  Vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition * unit;
  if (shrinkToFit && size.x * scale.x > 0 && size.y * scale.y > 0) {
    // Capped at 1, so it never enlarges: a span of 800 and a scaled width of 1000 give 0.8.
    const float fit = std::min({1.0f, span.x / (size.x * scale.x), span.y / (size.y * scale.y)});
    scale *= fit;
    // The offset from the anchor shrinks alike, so a panel placed off centre
    // stays inside too.
    pivotPoint = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition * unit * fit;
  }
  Vec2 scaled = size * scale;
  // With pivot 0.25, width 200 and pivotPoint 300, x runs from 250 to 450.
  UiRect r{pivotPoint - scaled * pivot, pivotPoint + scaled * (Vec2(1, 1) - pivot)};
  return {r, unit * scale, unit, size};
}

UiRect RectTransform::ScreenRect() const { return Compute().rect; }

Vec2 RectTransform::RectSize() const {
  Placed p = Compute();
  // The floor avoids dividing by zero under a parent scaled to 0.
  return p.unscaled / glm::max(p.parentUnit, Vec2(1e-6f));
}

float RectTransform::PixelScale() const { return Compute().unit.y; }

}  // namespace engine
