#pragma once
// ViewCone: draws the field of view on this object as a faint fan on the floor,
// so a tester sees why a catch happened. Built at start, and only while the
// run's debug view is on (engine::DebugView); otherwise it draws nothing.

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"

namespace ravo_games {

class FieldOfView;

class ViewCone : public engine::Component {
 public:
  /// Height of the fan above the object's feet, metres.
  float floorHeight = 0.03f;
  /// World y of the object's feet below its pivot (a navigation agent's base offset).
  float feetBelowPivot = 0;

  void Start() override;

  /// A flat fan of `radius` and full opening `angle` degrees about +z, facing up.
  static std::shared_ptr<engine::Mesh> FanMesh(float radius, float angle);
};

}  // namespace ravo_games
