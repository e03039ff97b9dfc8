/*
 * Finds the first key at or after the asked time and blends linearly from the key before it.
 */
#include "game/player/speed_curve.h"

namespace ravo_games {

float SpeedCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      // Keys (0, 1) and (2, 3) give 1 + 2 * 0.5 / 2 = 1.5 at time 0.5.
      return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  }
  return keys_.back().value;
}

}  // namespace ravo_games
