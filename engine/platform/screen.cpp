/*
 * Keeps the screen's size and graphics flag in the run's own state, with the Screen functions
 * acting on whichever run is current.
 */
#include "engine/platform/screen.h"

#include <algorithm>

#include "engine/core/run.h"

namespace engine {

ScreenState& ScreenState::Of(Run& run) { return run.State<ScreenState>(); }

int Screen::width() { return ScreenState::Of(Run::Current()).width; }
int Screen::height() { return ScreenState::Of(Run::Current()).height; }
bool Screen::hasGraphics() { return ScreenState::Of(Run::Current()).hasGraphics; }
void Screen::SetSize(int width, int height) {
  auto& s = ScreenState::Of(Run::Current());
  // A zero or negative size becomes 1.
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace engine
