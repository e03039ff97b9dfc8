#pragma once
// A layer mask and two drawer references kept for the scene; no behaviour.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/object_life.h"

namespace ravo_games {

class Drawer;

class RayCastHandler : public engine::Component {
 public:
  std::uint32_t layerMask = engine::LayerMask::DefaultRaycastLayers;  ///< editor setting
  engine::WeakRef<Drawer> activeDrawer;
  engine::WeakRef<Drawer> lastActiveDrawer;
};

}  // namespace ravo_games
