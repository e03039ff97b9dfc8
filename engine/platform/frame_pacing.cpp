#include "engine/platform/frame_pacing.h"

#include <algorithm>

namespace engine {

bool FramePacer::Due(double nowMs, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    started_ = false;  // a cap set later starts its schedule afresh
    return true;
  }
  const double period = 1000.0 / static_cast<double>(framesPerSecond);
  if (started_ && nowMs < nextMs_ - kEarlyMs) return false;
  // One period after this frame was due, but not before now (a late host does
  // not catch up in a burst), nor so far past a period from now that a
  // display a little faster than the cap builds up until a frame is skipped.
  nextMs_ = started_ ? std::clamp(nextMs_ + period, nowMs, nowMs + period + kEarlyMs / 2) : nowMs + period;
  started_ = true;
  return true;
}

}  // namespace engine
