#include "scenes/interaction_hud.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/ui_manager.h"
#include "scenes/hud_layout.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kIcon = 48;  // pixels of the drawn icons

// A door leaf seen from the front, with its knob; ajar, it narrows to a wedge.
// The icons are painted when first shown: a headless run never pays for them.
std::shared_ptr<engine::Sprite> DoorIcon(bool ajar, const std::string& name) {
  auto texture = engine::Texture2D::Deferred(kIcon, kIcon, name, [ajar](engine::Texture2D& t) {
    const Color frame(0.95f, 0.90f, 0.80f, 1), leaf(0.62f, 0.40f, 0.22f, 1), knob(1.0f, 0.82f, 0.25f, 1);
    for (int y = 0; y < kIcon; ++y)
      for (int x = 0; x < kIcon; ++x) {
        Color c = Color::clear();
        const bool inFrame = x >= 10 && x < 38 && y >= 4 && y < 44;
        if (inFrame) c = (x < 13 || x >= 35 || y < 7) ? frame : Color(0.1f, 0.1f, 0.12f, 1);
        // The leaf: full width when shut; turned on its left hinge when ajar.
        const int right = ajar ? 13 + (y < 7 ? 0 : 12 - std::abs(y - 26) / 3) : 35;
        if (x >= 13 && x < right && y >= 7 && y < 44) c = leaf;
        const int kx = ajar ? right - 4 : 30;
        if ((x - kx) * (x - kx) + (y - 26) * (y - 26) <= 5 && x >= 13 && x < right) c = knob;
        t.SetPixel(x, y, c);
      }
    t.Apply();
  });
  return engine::Sprite::Create(texture, name);
}

// A key: a ring and a bit, white so the slot colour tints it.
std::shared_ptr<engine::Sprite> KeyIcon() {
  auto texture = engine::Texture2D::Deferred(kIcon, kIcon, "KeySlot", [](engine::Texture2D& t) {
    for (int y = 0; y < kIcon; ++y)
      for (int x = 0; x < kIcon; ++x) {
        const int dx = x - 14, dy = y - 24;
        const int r2 = dx * dx + dy * dy;
        const bool ring = r2 <= 100 && r2 >= 30;
        const bool shaft = x >= 22 && x < 44 && y >= 22 && y < 27;
        const bool bits = (x >= 34 && x < 37 && y >= 27 && y < 33) || (x >= 40 && x < 43 && y >= 27 && y < 35);
        t.SetPixel(x, y, ring || shaft || bits ? Color::white() : Color::clear());
      }
    t.Apply();
  });
  return engine::Sprite::Create(texture, "KeySlot");
}

engine::Button* LeafButton(engine::Transform* parent, const char* name, const char* label, float x, float height) {
  auto* b = engine::CreateButton(parent, name, label, Vec2(0.5f, 0.5f), Vec2(x, 0), Vec2(235, height),
                                 Color(0.30f, 0.22f, 0.14f, 0.9f));
  return b;
}

}  // namespace

void BuildInteractionHud(ravo_games::UIManager* ui, engine::Transform* root) {
  const HudLayout& layout = PortraitHud();
  ui->doorOpen = DoorIcon(true, "DoorOpen");
  ui->doorClose = DoorIcon(false, "DoorClose");

  // The door handler button: child 0 the icon, child 1 the label (the button's
  // own), child 2 the door's name in smaller letters.
  const HudSpot& d = layout.doorHandler;
  auto* handler = engine::CreateButton(root, "DoorHandler", "Open", d.anchor, d.at, d.size,
                                       Color(0.12f, 0.12f, 0.16f, 0.85f));
  handler->GetComponent<engine::Image>()->cornerRadius = 24;
  auto* icon = engine::CreateImage(handler->transform(), "Icon", Vec2(0.5f, 0.5f), Vec2(0, 26), Vec2(92, 92));
  icon->sprite = ui->doorOpen;
  icon->raycastTarget = false;
  icon->transform()->SetAsFirstSibling();
  if (auto* label = handler->transform()->GetChild(1)->GetComponent<engine::Text>()) {
    label->fontSize = 34;
    label->rectTransform()->Place(Vec2(0.5f, 0), Vec2(0, 34), Vec2(d.size.x, 42));
  }
  auto* name = engine::CreateText(handler->transform(), "DoorName", "", Vec2(0.5f, 0), Vec2(0, 8),
                                  Vec2(d.size.x - 10, 28), 20);
  name->alignment = engine::TextAnchor::MiddleCenter;
  name->color = Color(0.85f, 0.85f, 0.8f, 1);
  name->raycastTarget = false;
  name->wrap = false;
  ui->DoorHandler = handler->gameObject();

  // The closet panel: child 0 works the left leaf, child 1 the right leaf.
  const HudSpot& c = layout.closetPanel;
  auto* closet = engine::CreateImage(root, "ClosetDoorHandler", c.anchor, c.at, c.size, Color::clear());
  closet->raycastTarget = false;
  LeafButton(closet->transform(), "LeftDoorButton", "Left door", -125, c.size.y);
  LeafButton(closet->transform(), "RightDoorButton", "Right door", 125, c.size.y);
  ui->ClosetDoorHandler = closet->gameObject();

  // The key panel under the countdown, on a dark plate so the slots read on
  // any wall (the plate is fitted to the slots a level shows).
  const HudSpot& k = layout.keyPanel;
  auto* keys = engine::CreateImage(root, "KeyPanel", k.anchor, k.at, k.size, Color(0.05f, 0.05f, 0.07f, 0.6f));
  keys->cornerRadius = 18;
  keys->raycastTarget = false;
  auto sprite = KeyIcon();
  for (int i = 0; i < kKeySlots; ++i) {
    auto* slot = engine::CreateImage(keys->transform(), "KeySlot" + std::to_string(i), Vec2(0, 0.5f),
                                     Vec2(6 + layout.keyPitch * static_cast<float>(i) +
                                              (layout.keyPitch - layout.keySlot) / 2,
                                          0),
                                     Vec2(layout.keySlot, layout.keySlot), ui->noKeyColor);
    slot->sprite = sprite;
    slot->raycastTarget = false;
  }
  ui->KeyPanel = keys->transform();
}

}  // namespace scenes
