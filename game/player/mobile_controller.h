#pragma once
// The two on-screen joysticks and whether each is held. The joysticks set
// Move and Rotate themselves on press and release (GameJoystick); the body
// reads their axes straight from here.

#include "engine/core/object_life.h"
#include "engine/ui/joystick.h"
#include "game/framework/singlton.h"

namespace ravo_games {

class CharacterController;

class MobileController : public Singlton<MobileController> {
 public:
  engine::WeakRef<engine::Joystick> MovmentJoystick;  ///< the walking stick (editor setting)
  engine::WeakRef<engine::Joystick> RotateJoystick;   ///< the turning stick (editor setting)
  engine::WeakRef<CharacterController> cc;            ///< editor setting; nothing reads it
  bool Move = false;    ///< the walking stick is held
  bool Rotate = false;  ///< the turning stick is held

  /// The axis of a stick, 0 while the stick is missing or released.
  static float VerticalOf(const engine::WeakRef<engine::Joystick>& stick);
  static float HorizontalOf(const engine::WeakRef<engine::Joystick>& stick);
};

}  // namespace ravo_games
