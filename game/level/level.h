#pragma once
// A level as an editor record shared by reference. The level manager plays the
// Lvl entries of its list; nothing reads this record, it is kept for the data.

#include <cstdint>

#include "engine/core/object_life.h"
#include "engine/core/transform.h"

namespace ravo_games {

struct Level {
  std::int32_t NeededKeys = 0;
  engine::WeakRef<engine::Transform> StartPoint;
};

}  // namespace ravo_games
