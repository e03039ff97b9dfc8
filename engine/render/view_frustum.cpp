/*
 * Tests boxes against the six planes of a view volume. The constructor takes the planes from the
 * matrix once; a local box is turned into a world-aligned one, which each plane in turn may
 * reject. The planes are not normalised, as only the sign of the test counts.
 */
#include "engine/render/view_frustum.h"

#include <cmath>

namespace engine {

ViewFrustum::ViewFrustum(const Mat4& m) {
  // Rows of the matrix; a point is inside when -w <= x, y, z <= w in clip space.
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

Bounds ViewFrustum::WorldBounds(const Bounds& local, const Mat4& model) {
  const Vec3 center = Vec3(model * Vec4(local.center, 1.0f));
  // Drops the translation, which the centre already carries.
  const glm::mat3 axes(model);
  // The world box around the placed box: each world axis gathers |axis| × extents.
  const Vec3 extents(std::fabs(axes[0][0]) * local.extents.x + std::fabs(axes[1][0]) * local.extents.y +
                         std::fabs(axes[2][0]) * local.extents.z,
                     std::fabs(axes[0][1]) * local.extents.x + std::fabs(axes[1][1]) * local.extents.y +
                         std::fabs(axes[2][1]) * local.extents.z,
                     std::fabs(axes[0][2]) * local.extents.x + std::fabs(axes[1][2]) * local.extents.y +
                         std::fabs(axes[2][2]) * local.extents.z);
  return Bounds{center, extents};
}

bool ViewFrustum::MaySee(const Bounds& world) const {
  const Vec3& center = world.center;
  const Vec3& extents = world.extents;
  for (const Vec4& p : planes_) {
    const float distance = p.x * center.x + p.y * center.y + p.z * center.z + p.w;
    const float reach = std::fabs(p.x) * extents.x + std::fabs(p.y) * extents.y + std::fabs(p.z) * extents.z;
    // The sum is the plane's value at the box's innermost corner, so below zero the whole box is
    // outside: distance -2 with reach 1 rejects, with reach 3 keeps.
    if (distance + reach < 0) return false;
  }
  return true;
}

bool ViewFrustum::MaySee(const Bounds& local, const Mat4& model) const { return MaySee(WorldBounds(local, model)); }

}  // namespace engine
