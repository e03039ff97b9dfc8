#pragma once
// Copies the virtual input record into the body every frame.

#include "engine/core/component.h"
#include "engine/core/object_life.h"

namespace ravo_games {

class CharacterController;

class ManualInput : public engine::Component {
 public:
  /// After the mapping components (MobileInput, KeyboardInput), so a press reaches the body in its own frame.
  static constexpr int kExecutionOrder = 10;

  engine::WeakRef<CharacterController> cc;  ///< the body on this object, taken on wake

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  void Update() override;
};

}  // namespace ravo_games
