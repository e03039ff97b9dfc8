/*
 * Answers ray, overlap and bounds questions about boxes and spheres with closed-form geometry and
 * no shared state. The public functions look at isSphere and pass the matching shape to a helper:
 * slabs for a ray against a box, a quadratic for a ray against a sphere, a clamped point for
 * sphere against box, and separating axes for two boxes. Ray directions must have unit length,
 * because the results are used directly as distances.
 */
#include "engine/physics/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {

namespace {

// Slack added to the overlap tests so that shapes that just touch still count after rounding; the
// ray tests do not use it.
constexpr float kTouch = 1e-5f;

std::optional<RayHit> RayBox(const Box& b, const Vec3& origin, const Vec3& dir, float maxDistance) {
  // For a unit quaternion the conjugate is the inverse. Turning the ray into the box's frame keeps
  // lengths, so t found there is also the world distance.
  const Quat inv = glm::conjugate(b.rotation);
  const Vec3 o = inv * (origin - b.center);
  const Vec3 d = inv * dir;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    const float h = b.halfExtents[i];
    // The ray runs parallel to this pair of faces, so dividing by d[i] is avoided: it either stays
    // between them all the way or misses.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h || o[i] > h) return std::nullopt;
      continue;
    }
    // With h = 1, a ray from -3 going +1 gives t1 = 2 and t2 = 4 and enters through the -h face.
    // From 3 going -1 it gives 4 and 2, which are swapped, and the sign turns to +1.
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    float sign = -1;  // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    // The ray is inside the box only once it has passed into all the slabs, so the latest entry
    // decides the distance and the normal.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  // A negative tEnter means the ray starts inside or the box lies behind it. No axis is set when
  // the direction is zero.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
  Vec3 localNormal{0, 0, 0};
  localNormal[enterAxis] = enterSign;
  RayHit hit;
  hit.distance = tEnter;
  hit.point = origin + dir * tEnter;
  hit.normal = b.rotation * localNormal;
  return hit;
}

std::optional<RayHit> RaySphere(const Sphere& s, const Vec3& origin, const Vec3& dir, float maxDistance) {
  const Vec3 oc = origin - s.center;
  const float c = glm::dot(oc, oc) - s.radius * s.radius;
  if (c <= 0) return std::nullopt;  // starts inside or on the surface
  const float b = glm::dot(oc, dir);
  if (b >= 0) return std::nullopt;  // heading away
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // The nearer root of t*t + 2bt + c = 0, which leaves out the squared length of dir because it is
  // 1. For radius 1 at the origin and a ray from x = -3 along +x: b = -3, c = 8, disc = 1, t = 2.
  const float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return std::nullopt;
  RayHit hit;
  hit.distance = t;
  hit.point = origin + dir * t;
  hit.normal = glm::normalize(hit.point - s.center);
  return hit;
}

/// Squared distance from `p` to the box.
float DistanceSq(const Box& b, const Vec3& p) {
  const Vec3 local = glm::conjugate(b.rotation) * (p - b.center);
  // A point inside the box is not changed by the clamp and gets distance 0, so a sphere wholly
  // inside a box overlaps it.
  const Vec3 clamped = glm::clamp(local, -b.halfExtents, b.halfExtents);
  const Vec3 d = local - clamped;
  return glm::dot(d, d);
}

bool BoxBox(const Box& a, const Box& b) {
  // Separating axes: three face normals of each box and their nine cross products.
  const glm::mat3 A = glm::mat3_cast(a.rotation);
  const glm::mat3 B = glm::mat3_cast(b.rotation);
  const Vec3 t = b.center - a.center;
  const Vec3 ta{glm::dot(t, A[0]), glm::dot(t, A[1]), glm::dot(t, A[2])};
  float R[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Axis j of b expressed in the frame of a; the loops below do all their projections with it.
      R[i][j] = glm::dot(A[i], B[j]);
      absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  const Vec3& ea = a.halfExtents;
  const Vec3& eb = b.halfExtents;
  // Face normals of a: the boxes are apart if the centre distance along the axis exceeds the sum
  // of both projected half sizes.
  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(ta[i]) > ra + rb + kTouch) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float rb = eb[j];
    const float proj = ta[0] * R[0][j] + ta[1] * R[1][j] + ta[2] * R[2][j];
    if (std::fabs(proj) > ra + rb + kTouch) return false;
  }
  // Cross products of one edge from each box, not normalised. For nearly parallel edges both sides
  // shrink towards 0, and the 1e-6 in absR keeps rounding from reporting a false gap.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float proj = ta[i2] * R[i1][j] - ta[i1] * R[i2][j];
      if (std::fabs(proj) > ra + rb + kTouch) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<RayHit> Raycast(const Volume& v, const Vec3& origin, const Vec3& direction, float maxDistance) {
  return v.isSphere ? RaySphere(v.sphere, origin, direction, maxDistance)
                    : RayBox(v.box, origin, direction, maxDistance);
}

bool OverlapsSphere(const Volume& v, const Vec3& center, float radius) {
  if (v.isSphere) {
    const float r = v.sphere.radius + radius + kTouch;
    const Vec3 d = v.sphere.center - center;
    return glm::dot(d, d) <= r * r;
  }
  const float r = radius + kTouch;
  return DistanceSq(v.box, center) <= r * r;
}

bool Overlap(const Volume& a, const Volume& b) {
  // Overlap is symmetric, so whichever volume is a sphere becomes the query sphere, and BoxBox is
  // reached only with two boxes.
  if (a.isSphere) return OverlapsSphere(b, a.sphere.center, a.sphere.radius);
  if (b.isSphere) return OverlapsSphere(a, b.sphere.center, b.sphere.radius);
  return BoxBox(a.box, b.box);
}

Bounds BoundsOf(const Volume& v) {
  Bounds out;
  if (v.isSphere) {
    out.center = v.sphere.center;
    out.extents = Vec3(v.sphere.radius);
    return out;
  }
  const glm::mat3 m = glm::mat3_cast(v.box.rotation);
  out.center = v.box.center;
  // Each world extent sums the box's half sizes weighted by how far their axes point that way.
  // Half extents (1, 2, 3) turned 90 degrees about z give (2, 1, 3).
  for (int axis = 0; axis < 3; ++axis)
    out.extents[axis] = std::fabs(m[0][axis]) * v.box.halfExtents.x + std::fabs(m[1][axis]) * v.box.halfExtents.y +
                        std::fabs(m[2][axis]) * v.box.halfExtents.z;
  return out;
}

}  // namespace engine::shapes
