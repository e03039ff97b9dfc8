#include "scenes/hud_layout.h"

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_life.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_settings.h"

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

// A turned phone is short: 607 units high at 20:9 less a home bar, 652 at
// 19.5:9, 720 at 16:9, 831 at 4:3 (1108 across, the narrowest). The sticks sit
// 40 from the sides so that the two closet buttons fit between them even at
// 4:3, with the message under those; the door button stands above the right
// stick, so the pause button moves from that corner to the countdown's left.
HudLayout MakeLandscape() {
  HudLayout l = MakePortrait();
  l.pause = {{0.5f, 1}, {-200, -24}, l.pause.size};
  l.clockNote = {{0.5f, 1}, {0, -232}, {560, l.clockNote.size.y}};
  l.tutorial = l.clockNote;
  l.walkStick = {{0, 0}, {40, 52}, l.walkStick.size};
  l.turnStick = {{1, 0}, {-40, 52}, l.turnStick.size};
  l.doorHandler = {{1, 0}, {-80, 330}, l.doorHandler.size};
  l.message = {{0.5f, 0}, {0, 40}, {480, l.message.size.y}};
  l.closetPanel = {{0.5f, 0}, {0, 150}, l.closetPanel.size};
  return l;
}

// Which layout's spot each named part of the HUD takes.
struct Part {
  const char* name;
  HudSpot HudLayout::*spot;
  bool sized = true;  // false: the game sizes it (the key plate fits the level's keys)
};
const Part kParts[] = {
    {"TimerPanel", &HudLayout::timer},          {"PauseButton", &HudLayout::pause},
    {"KeyPanel", &HudLayout::keyPanel, false},         {"ClockNote", &HudLayout::clockNote},
    {"FeedbackMessage", &HudLayout::message},   {"TutoText", &HudLayout::tutorial},
    {"DoorHandler", &HudLayout::doorHandler},   {"ClosetDoorHandler", &HudLayout::closetPanel},
    {"Movement Joystick", &HudLayout::walkStick}, {"Rotation Joystick", &HudLayout::turnStick},
};

engine::Transform* FindUnder(engine::Transform* root, const std::string& name) {
  if (root->gameObject()->name() == name) return root;
  for (engine::Transform* child : root->children())
    if (engine::Transform* found = FindUnder(child, name)) return found;
  return nullptr;
}

class HudTurns : public engine::Component {
 public:
  struct Placed {
    engine::WeakRef<engine::RectTransform> rect;
    HudSpot HudLayout::*spot;
    bool sized;
  };
  std::vector<Placed> parts;
  engine::WeakRef<engine::GameObject> sticksPanel;

  void Start() override { Follow(true); }
  void Update() override { Follow(false); }

 private:
  void Follow(bool first) {
    const bool turned = engine::Screen::width() > engine::Screen::height();
    if (!first && turned == landscape_) return;
    landscape_ = turned;
    const HudLayout& layout = turned ? LandscapeHud() : PortraitHud();
    for (const Placed& p : parts)
      if (engine::RectTransform* rect = p.rect.Get()) {
        const HudSpot& spot = layout.*(p.spot);
        rect->anchorMin = rect->anchorMax = rect->pivot = spot.anchor;
        rect->anchoredPosition = spot.at;
        if (p.sized) rect->sizeDelta = spot.size;
      }
    if (engine::GameObject* panel = sticksPanel.Get())
      ravo_games::PlaceJoysticks(*panel, ravo_games::GameSettings::Load().leftHanded);
  }
  bool landscape_ = false;
};

}  // namespace

const HudLayout& LandscapeHud() {
  static const HudLayout layout = MakeLandscape();
  return layout;
}

const HudLayout& HudFor(int width, int height) { return width > height ? LandscapeHud() : PortraitHud(); }

void FollowScreenTurns(engine::Transform* hud) {
  auto* turns = hud->gameObject()->AddComponent<HudTurns>();
  for (const Part& part : kParts)
    if (engine::Transform* found = FindUnder(hud, part.name))
      if (auto* rect = found->gameObject()->GetComponent<engine::RectTransform>()) turns->parts.push_back({rect, part.spot, part.sized});
  if (engine::Transform* sticks = FindUnder(hud, "MobileControllerPanel")) turns->sticksPanel = sticks->gameObject();
}

const HudLayout& PortraitHud() {
  static const HudLayout layout = MakePortrait();
  return layout;
}

void Place(engine::RectTransform& rect, const HudSpot& spot) { rect.Place(spot.anchor, spot.at, spot.size); }

}  // namespace scenes
