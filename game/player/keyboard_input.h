#pragma once
// Maps held keys into the virtual input record, every frame: W walks, S and
// the space bar are recorded but nothing reads them, and nothing turns. The
// distance still comes from the walking joystick, so keys alone set the body
// walking in place. A scene holds this or MobileInput, never both.

#include "engine/core/component.h"

namespace ravo_games {

class KeyboardInput : public engine::Component {
 public:
  void Update() override;
};

}  // namespace ravo_games
