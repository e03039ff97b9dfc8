#pragma once
// Marks an object and its descendants for the navigation bake.

#include "engine/core/component.h"

namespace engine {

class NavMeshModifier : public Component {
 public:
  /// Leave this object's colliders (and its descendants') out of the bake.
  bool ignoreFromBuild = true;
};

}  // namespace engine
