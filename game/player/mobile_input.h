#pragma once
// Maps the joysticks' held flags into the virtual input record, every frame.
// A scene holds this or KeyboardInput, never both.

#include "engine/core/component.h"

namespace ravo_games {

class MobileInput : public engine::Component {
 public:
  void Update() override;
};

}  // namespace ravo_games
