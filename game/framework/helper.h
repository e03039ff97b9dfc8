#pragma once
// Small class-wide conveniences: showing and hiding objects, a delayed show,
// random numbers and the first-run test.

#include "engine/core/run.h"

namespace Utils {

class Helper {
 public:
  static void ShowObject(engine::Transform* transform);
  static void HideObject(engine::Transform* transform);
  /// A routine, not yet started: waits `timeInSeconds` of game time, then shows the object.
  static engine::Routine ShowObjectAfter(engine::Transform* transform, float timeInSeconds);
  /// Uniform integer in [min, max); `min` when the range is empty.
  static int Random(int min, int max);
  /// Uniform real in [min, max], both bounds included.
  static float Random(float min, float max);
  /// True while the preference "IsFirstTime" (default 0) is 0.
  static bool IsFirstTime();
};

}  // namespace Utils
