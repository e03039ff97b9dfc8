#pragma once
// A moving part that makes a noise as it starts to move: a door's leaf, a
// drawer, a lid. Watches its own transform; the frame it starts moving after
// standing still, it raises onNoise at its place with its radius. Added by
// the game scene in Hard only.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ravo_games {

class NoiseSource : public engine::Component {
 public:
  float radius = 5;  ///< metres the noise carries (house data)

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 lastPosition_{0, 0, 0};
  engine::Quat lastRotation_{1, 0, 0, 0};
  bool moving_ = false;
  float still_ = 0;  // seconds since it last moved
};

}  // namespace ravo_games
