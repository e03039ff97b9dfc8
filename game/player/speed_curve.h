#pragma once
// A curve of one variable: keys (time, value) joined by straight lines, held
// flat before the first key and after the last. The abilities evaluate their
// speed curves at the state's normalised time.

#include <initializer_list>
#include <vector>

namespace ravo_games {

class SpeedCurve {
 public:
  struct Keyframe {
    float time;
    float value;
  };

  SpeedCurve() = default;
  /// Keys in increasing time.
  SpeedCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {}
  /// The same value at every time.
  static SpeedCurve Constant(float value) { return SpeedCurve{{0.0f, value}}; }

  /// 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace ravo_games
