/*
 * A press notes its start on the unscaled clock, and Update measures from there; firing clears the
 * held flag until the next press.
 */
#include "scenes/long_press.h"

#include "engine/core/time.h"

namespace scenes {

void LongPress::OnPointerDown(engine::PointerEventData&) {
  held_ = true;
  since_ = engine::Time::unscaledTime();
}

void LongPress::OnPointerUp(engine::PointerEventData&) { held_ = false; }

void LongPress::Update() {
  if (!held_ || engine::Time::unscaledTime() - since_ + 1e-6 < seconds) return;
  held_ = false;
  if (onLongPress) onLongPress();
}

}  // namespace scenes
