#pragma once
// The on-screen sticks and the input chain behind them: the walking and the
// turning GameJoystick, the MobileController that holds them, MobileInput (the
// scene's one mapping component) and the VirtualInputManager. On desktop
// W/A/S/D push the walking stick and the arrow keys the turning one, with the
// same press and release a finger gives.

#include "scenes/hud_layout.h"
#include "engine/core/transform.h"
#include "game/player/game_joystick.h"

namespace scenes {

struct MobileControls {
  GameJoystick* walk = nullptr;
  GameJoystick* turn = nullptr;
};

/// Places the two sticks under `panel` (bottom-left and bottom-right, `diameter`
/// pixels) and builds the input chain. The sticks are made active.
MobileControls BuildMobileControls(engine::Transform* panel, float diameter = hud::kStickDiameter);

}  // namespace scenes
