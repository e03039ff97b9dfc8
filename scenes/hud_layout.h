#pragma once
// Where each part of the in-game interface stands, in one table: its anchor
// (which corner or edge of the screen it holds to, also its pivot), its offset
// from there and its size, in canvas units of the 720 x 1280 reference (the
// canvas scales them with the screen, matching width and height half and half).
//
// Portrait() is laid out for phones held upright from 9:16 to 9:19.5 and for
// 3:4 tablets: every control a thumb uses is at least 104 units (above 48
// points on a 360 x 640 phone, 62 on a 390 x 844 one), and no two parts that
// can show at once overlap on any of those shapes (tests/scenes/hud_layout_test.cpp).

#include "engine/core/math.h"

namespace engine {
class RectTransform;
class Transform;
}

namespace scenes {

/// One part's place: anchor and pivot at `anchor` of the screen, `at` from there, `size`.
struct HudSpot {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 at{0, 0};
  engine::Vec2 size{100, 100};
};

struct HudLayout {
  HudSpot timer;        ///< the countdown, top centre
  HudSpot pause;        ///< the pause button, top right
  HudSpot keyPanel;     ///< the key slots under the countdown
  float keySlot = 64;   ///< one key slot (square), on a dark plate
  float keyPitch = 76;  ///< from one slot to the next
  HudSpot clockNote;    ///< what the clock does across a passage, under the key panel
  HudSpot message;      ///< a short message: a locked exit, a key taken
  HudSpot tutorial;     ///< the opening's hint
  HudSpot doorHandler;  ///< the door button, above the right stick
  HudSpot closetPanel;  ///< the two closet buttons, above the door button
  HudSpot walkStick;    ///< bottom left
  HudSpot turnStick;    ///< bottom right
};

/// The layout for a phone held upright (and 3:4 tablets).
const HudLayout& PortraitHud();
/// The layout for a phone turned on its side (20:9 to 4:3): the same controls
/// at the same sizes, the sticks in the lower corners, the closet buttons and
/// the message low in the middle between them, the door button above the
/// right stick and the pause button beside the countdown.
const HudLayout& LandscapeHud();
/// The layout for a screen of `width` × `height`.
const HudLayout& HudFor(int width, int height);

/// Keeps the HUD under `hud` (found by name) in the layout of the screen's
/// orientation as the phone turns. Left-handed sticks stay mirrored.
void FollowScreenTurns(engine::Transform* hud);

/// Places `rect` at `spot`.
void Place(engine::RectTransform& rect, const HudSpot& spot);

}  // namespace scenes
