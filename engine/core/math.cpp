/*
 * Builds and takes apart rotations, and steps values towards a target. Angles go in and out in
 * degrees and become radians only for the trigonometric calls. QuatFromEuler and EulerFromQuat
 * must keep the same axis order, because the second reads its angles out of the matrix that the
 * first implies.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quat QuatFromEuler(const Vec3& d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

float WrapAngle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360.0f, so this second test
  // keeps the range half-open.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

// For 270: 450 wraps to 90, and less 180 that is -90.
float WrapAngle180(float degrees) { return WrapAngle360(degrees + 180.0f) - 180.0f; }

Vec3 EulerFromQuat(const Quat& qIn) {
  // R = Ry * Rx * Rz. With the rotation matrix m (column-major, m[c][r]):
  //   m[2][1] = -sin(x); m[2][0] = cos(x) sin(y); m[2][2] = cos(x) cos(y)
  //   m[0][1] = cos(x) sin(z); m[1][1] = cos(x) cos(z)
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    z = 0;
    // Here only y - z (at x = 90) or y + z (at x = -90) is determined, so yaw carries it all.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapAngle360(x * Rad2Deg), WrapAngle360(y * Rad2Deg), WrapAngle360(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, -1), f);  // looking straight up or down
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& a, const Vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12f || lb < 1e-12f) return 0;
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * Rad2Deg;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The tiny-length test prevents a division by zero when maxDelta is negative.
  if (len <= maxDelta || len < 1e-12f) return target;
  return current + d / len * maxDelta;
}

}  // namespace engine
