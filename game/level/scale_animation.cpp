/*
 * Pulses the scale with two coroutines that share ScaleUp: ScaleInverse flips the flag and starts
 * a new Scale run each cycle, and Scale turns it into Grow and Shrink.
 */
#include "game/level/scale_animation.h"

#include "engine/core/transform.h"

namespace ravo_games {

void ScaleAnimation::Start() {
  _restScale = transform()->localScale();
  StartCoroutine(Scale());
  StartCoroutine(ScaleInverse());
}

// Each wait outlasts a flip: the run begun at 0 s grows at 0.11 s, shrinks at 0.22 s and ends, as
// ScaleUp is true again.
engine::Routine ScaleAnimation::Scale() {
  while (ScaleUp) {
    co_await engine::WaitForSeconds{0.11f};
    Grow();
    if (StopScale) break;
  }
  while (!ScaleUp) {
    co_await engine::WaitForSeconds{0.11f};
    Shrink();
    if (StopScale) co_return;
  }
}

engine::Routine ScaleAnimation::ScaleInverse() {
  for (;;) {
    co_await engine::WaitForSeconds{0.1f};
    ScaleUp = false;
    co_await engine::WaitForSeconds{0.1f};
    ScaleUp = true;
    StartCoroutine(Scale());
  }
}

void ScaleAnimation::Grow() {
  if (_grown) return;
  _grown = true;
  transform()->setLocalScale(_restScale + engine::Vec3(kStep, kStep, kStep));
}

void ScaleAnimation::Shrink() {
  if (!_grown) return;
  _grown = false;
  transform()->setLocalScale(_restScale);
}

}  // namespace ravo_games
