#pragma once
// The six planes of a camera's view volume, for leaving out what it cannot see.

#include <array>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

class ViewFrustum {
 public:
  /// The volume seen through `viewProjection` (projection × view, GL clip space).
  explicit ViewFrustum(const Mat4& viewProjection);
  /// False only when the box `local`, placed by `model`, lies wholly outside;
  /// a box near a corner may be kept though unseen (never the other way round).
  bool MaySee(const Bounds& local, const Mat4& model) const;
  /// The same for a box already in world space.
  bool MaySee(const Bounds& world) const;
  /// The world-aligned box around `local` placed by `model`.
  static Bounds WorldBounds(const Bounds& local, const Mat4& model);

 private:
  std::array<Vec4, 6> planes_;  // xyz inward normal, w offset
};

}  // namespace engine
