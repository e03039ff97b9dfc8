#pragma once
// The on-screen sticks and the input chain behind them: the walking and the
// turning GameJoystick, the MobileController that holds them, MobileInput (the
// scene's one mapping component) and the VirtualInputManager. On desktop
// keys push the sticks, with the same press and release a finger gives: W and
// S walk, A/D and the arrow keys turn (up and down look up and down).

#include "engine/core/transform.h"
#include "game/player/game_joystick.h"

namespace scenes {

struct MobileControls {
  GameJoystick* walk = nullptr;
  GameJoystick* turn = nullptr;
};

/// Gives the sticks their keys: W/S push the walking stick forward and back;
/// the arrows push the turning stick; A and D push the turning stick left and
/// right, or with `sideSteps` the walking stick (side steps). Called again, it
/// replaces what it gave before.
void BindStickKeys(const MobileControls& sticks, bool sideSteps);

/// Places the two sticks under `panel` (bottom-left and bottom-right, `diameter`
/// pixels) and builds the input chain. The sticks are made active, their keys
/// bound without side steps.
MobileControls BuildMobileControls(engine::Transform* panel, float diameter = 260);

}  // namespace scenes
