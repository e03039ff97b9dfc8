#include "engine/platform/screen.h"

#include <algorithm>

#include "engine/core/run.h"

namespace engine {

ScreenState& ScreenState::Of(Run& run) { return run.State<ScreenState>(); }

int Screen::width() { return ScreenState::Of(Run::Current()).width; }
int Screen::height() { return ScreenState::Of(Run::Current()).height; }
bool Screen::hasGraphics() { return ScreenState::Of(Run::Current()).hasGraphics; }
ScreenArea Screen::safeArea() {
  const auto& s = ScreenState::Of(Run::Current());
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Insets larger than a quarter of the screen each are not a notch: a
  // mistaken reading must not squeeze the buttons off the screen.
  const auto cap = [](float inset, float side) { return std::clamp(inset, 0.0f, side * 0.25f); };
  return {cap(s.insetLeft, w), cap(s.insetBottom, h), w - cap(s.insetRight, w), h - cap(s.insetTop, h)};
}

void Screen::SetSafeInsets(float left, float right, float top, float bottom) {
  auto& s = ScreenState::Of(Run::Current());
  s.insetLeft = std::max(0.0f, left);
  s.insetRight = std::max(0.0f, right);
  s.insetTop = std::max(0.0f, top);
  s.insetBottom = std::max(0.0f, bottom);
}

void Screen::SetSize(int width, int height) {
  auto& s = ScreenState::Of(Run::Current());
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace engine
