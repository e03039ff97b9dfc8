#pragma once
// A half-line in world space, as made by a camera through a screen point and
// taken by ray casts.

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  ///< unit length

  Ray() = default;
  /// `dir` is normalised here.
  Ray(const Vec3& from, const Vec3& dir) : origin(from), direction(glm::normalize(dir)) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
