#pragma once
// FieldOfView: the enemy's eyes. At a fixed interval it lists the transforms of
// the targets it can see: a collider on a target layer within the view radius,
// the direction to its pivot inside the view cone around the forward axis
// (measured in 3D), and no obstacle-layer collider on the straight line from
// pivot to pivot.

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace ravo_games {

class FieldOfView : public engine::Component {
 public:
  // Editor settings.
  float ViewRaduis = 10;  ///< view radius, world units
  float ViewAngle = 90;   ///< full opening of the view cone, degrees
  std::uint32_t TargetMask = 0;     ///< layers whose colliders can be seen
  std::uint32_t ObstaceleMask = 0;  ///< layers whose colliders block the view; never a target layer

  /// Result of the latest search, in the overlap query's order, one entry per
  /// collider that passed (duplicates kept). Cleared and refilled by each search.
  std::vector<engine::WeakRef<engine::Transform>> VisibleTargets;

  /// A routine for the component that starts it: forever, wait `delay` seconds
  /// of game time, then search. The first search comes `delay` after the start.
  engine::Routine FindVisibelTargetsWithDelay(float delay);
  /// One search, now.
  void FindVisibleTargets();
  /// Horizontal unit direction of a heading in degrees; a local heading
  /// (`angleIsGlobal` false) is turned by this object's yaw first.
  engine::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

  /// True when `target` is among VisibleTargets.
  bool Sees(const engine::Transform* target) const;

 private:
  std::vector<engine::Collider*> inReach_;  // the overlap query's list, reused by each search
};

}  // namespace ravo_games
