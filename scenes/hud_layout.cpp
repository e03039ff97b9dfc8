#include "scenes/hud_layout.h"

#include "engine/ui/rect_transform.h"

namespace scenes {

namespace {

using engine::Vec2;

// Tightest on a 3:4 tablet (1108 units high) and a 9:19.5 phone (652 across):
// from the bottom, the sticks, the door button, the closet buttons, the
// message; from the top, the countdown with the pause button beside it, the
// key panel, the clock note. The hint of the opening takes the clock note's
// place: it goes when play begins, and the note shows only later.
HudLayout MakePortrait() {
  HudLayout l;
  l.timer = {{0.5f, 1}, {0, -28}, {240, 84}};
  l.pause = {{1, 1}, {-24, -24}, {112, 112}};
  l.keyPanel = {{0.5f, 1}, {0, -146}, {6 * 76.0f + 12, 76}};
  l.clockNote = {{0.5f, 1}, {0, -232}, {600, 80}};
  l.tutorial = l.clockNote;
  l.message = {{0.5f, 0}, {0, 690}, {600, 90}};
  // The sticks leave a gap between them even on the narrowest phone; the
  // buttons stand above the right one, out of the way of the turning thumb.
  l.walkStick = {{0, 0}, {52, 64}, {260, 260}};
  l.turnStick = {{1, 0}, {-52, 64}, {260, 260}};
  l.doorHandler = {{1, 0}, {-36, 372}, {180, 180}};
  l.closetPanel = {{0.5f, 0}, {0, 574}, {500, 104}};
  return l;
}

}  // namespace

const HudLayout& PortraitHud() {
  static const HudLayout layout = MakePortrait();
  return layout;
}

void Place(engine::RectTransform& rect, const HudSpot& spot) { rect.Place(spot.anchor, spot.at, spot.size); }

}  // namespace scenes
