#pragma once
// Where a prefab goes: a position on the floor (metres, world space) and a
// turn about the vertical (degrees; 0 faces the prefab's front towards -z).

#include "engine/core/math.h"

namespace scenes {

struct Placement {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;
};

}  // namespace scenes
