/*
 * Gives a canvas a RectTransform if it wakes without one, and works out its scale from the current
 * screen size on each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
  UISystem::Of(Run::Current());
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets doubling and halving cancel: at 0.5, twice the reference width and
  // half its height give 0.5 - 0.5 = 0, a scale of 1.
  const float logScale = std::log2(w / rw) * (1.0f - m) + std::log2(h / rh) * m;
  return std::exp2(logScale);
}

}  // namespace engine
