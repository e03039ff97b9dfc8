#pragma once
// Closes off the navigation mesh under a box while the component is enabled on
// an active object: agents plan around it, or stop at the nearest point they
// can reach, and walk on when it is lifted (they re-plan at once either way).
//
// The box is taken in the object's space when the obstacle comes into force; a
// moved object must be switched off and on again to move its block. Obstacles
// that exist when the mesh is baked, enabled or not, also shape the bake: the
// mesh is cut along their boxes, so a block closes exactly its box (a door
// way) and not whole rooms. An obstacle made after the bake closes the
// polygons whose middle lies in its box.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  ~NavMeshObstacle() override;

  /// Middle of the box in the object's local space.
  Vec3 center{0, 0, 0};
  /// Size of the box in the object's local space (the object's scale applies).
  Vec3 size{1, 1, 1};

  /// Whether it closes the mesh now (enabled on an active object).
  bool IsBlocking() const { return blocking_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  bool blocking_ = false;
  bool known_ = false;  // the run's navigation knows it
};

}  // namespace engine
