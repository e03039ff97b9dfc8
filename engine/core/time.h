#pragma once
// Frame time of the current run. All values are seconds.

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;              ///< scaled game time since the run began
  double unscaledTime = 0;      ///< real (or host) time since the run began
  float deltaTime = 0;          ///< scaled duration of this frame
  float unscaledDeltaTime = 0;  ///< host duration of this frame
  float timeScale = 1;          ///< 0 freezes game time; 1 is normal speed
  std::int64_t frameCount = 0;  ///< frames begun so far (the first frame is 1)
};

/// Class-wide access to the current run's time.
struct Time {
  static double time();
  static double unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  /// [Limit: >= 0] A negative value is taken as 0.
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  /// Fixed physics step (seconds of scaled game time).
  static constexpr float fixedDeltaTime = 0.02f;
};

}  // namespace engine
