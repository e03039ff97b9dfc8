#pragma once
// The slide speed of a piece of furniture's drawers, as set for the scene: a
// slide lasts a tenth of a second, so at this speed (metres a second) one
// opening shows the drawer's inside. Applied when the scene starts, after the
// chest or cabinet has made its drawers.

#include "engine/core/component.h"

namespace scenes {

class DrawerSpeed : public engine::Component {
 public:
  /// Metres a second; one opening slides about a tenth of it.
  float openDistance = 2.5f;
  void Start() override;
};

}  // namespace scenes
