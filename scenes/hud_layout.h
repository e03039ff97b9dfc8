#pragma once
// Where the game's HUD sits on the screen: one table for every shape of
// screen. Each element is anchored to an edge or a corner of the safe area
// (the screen less notches and rounded corners), never to its middle, so the
// same places hold in portrait at any aspect (9:16, 9:19.5, 3:4) and in
// landscape: the sticks in the lower corners, the countdown and the keys at
// the top, the door buttons above the right stick.
//
// Canvas units (a 720 × 1280 reference, scaled with the screen's area), y up;
// `anchor` is also the element's pivot, `position` its offset from there.

#include "engine/core/math.h"

namespace scenes::hud {

struct Place {
  engine::Vec2 anchor;
  engine::Vec2 position;
  engine::Vec2 size;
};

inline constexpr Place kTimer{{0.5f, 1}, {0, -30}, {220, 80}};
inline constexpr Place kPauseButton{{1, 1}, {-30, -30}, {90, 90}};
/// Six key slots of 70 under the countdown.
inline constexpr Place kKeyPanel{{0.5f, 1}, {0, -130}, {6 * 70.0f, 70}};
/// The door handler button, above the turning stick.
inline constexpr Place kDoorHandler{{1, 0}, {-90, 400}, {200, 200}};
/// The closet's two leaf buttons, side by side above the middle of the bottom edge.
inline constexpr Place kClosetPanel{{0.5f, 0}, {0, 420}, {500, 120}};
/// The first level's hint line, low in the middle, between the sticks.
inline constexpr Place kTutorial{{0.5f, 0}, {0, 175}, {640, 90}};
/// The walking stick (bottom-left) and the turning stick (bottom-right);
/// left-handed controls mirror them (game_settings.cpp).
inline constexpr float kStickDiameter = 260;
inline constexpr Place kWalkStick{{0, 0}, {60, 80}, {kStickDiameter, kStickDiameter}};
inline constexpr Place kTurnStick{{1, 0}, {-60, 80}, {kStickDiameter, kStickDiameter}};

}  // namespace scenes::hud
