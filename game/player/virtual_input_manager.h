#pragma once
// The virtual input record: what the player wants to do this frame, written
// every frame by exactly one mapping component (MobileInput from the on-screen
// joysticks, or KeyboardInput from keys) and copied into the body by
// ManualInput. The flags say only whether; how far comes from the joysticks.

#include "game/framework/singlton.h"

namespace ravo_games {

class VirtualInputManager : public Singlton<VirtualInputManager> {
 public:
  bool MoveForward = false;   ///< walking wanted; copied into the body's Move
  bool MoveBackward = false;  ///< written by KeyboardInput; nothing reads it
  bool Jump = false;          ///< written by KeyboardInput; nothing reads it
  bool Rotate = false;        ///< turning wanted; copied into the body's Rotate
};

}  // namespace ravo_games
