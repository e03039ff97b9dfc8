#pragma once
// Vectors, quaternions and the engine's Euler-angle convention.
//
// Axes: +X right, +Y up, +Z forward (left-handed like most game engines' scene
// views: a positive yaw turns +Z towards +X). Euler angles are degrees, applied
// Z first, then X, then Y: q = qY * qX * qZ.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), such that QuatFromEuler gives `q` back.
Vec3 EulerFromQuat(const Quat& q);
/// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation that looks along `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Unsigned angle between two vectors in degrees (0..180).
float Angle(const Vec3& a, const Vec3& b);
/// Angle in degrees wrapped to [0, 360).
float WrapAngle360(float degrees);
/// Angle in degrees wrapped to [-180, 180): the shortest signed turn, e.g. for
/// the turn from heading a to heading b, WrapAngle180(b - a).
float WrapAngle180(float degrees);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace engine
