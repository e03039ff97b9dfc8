/*
 * Adds the HudFeedback component to the HUD root and builds two plates for it. Each plate is an
 * image with a text inside and starts hidden; HudFeedback gets both the text to fill and the panel
 * that holds it.
 */
#include "scenes/feedback_hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/hud_feedback.h"
#include "game/level/ui_manager.h"
#include "scenes/hud_layout.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;

// Returns the text, not the plate: the caller reaches the panel through the text's parent, so the
// text must stay a direct child. Neither part takes raycasts, so taps pass through to what lies
// below.
engine::Text* Plate(engine::Transform* root, const char* name, const HudSpot& spot, float fontSize) {
  auto* plate = engine::CreateImage(root, name, spot.anchor, spot.at, spot.size, Color(0.04f, 0.04f, 0.06f, 0.78f));
  plate->cornerRadius = 20;
  plate->raycastTarget = false;
  auto* text = engine::CreateText(plate->transform(), std::string(name) + "Text", "", Vec2(0.5f, 0.5f), Vec2(0, 0),
                                  spot.size - Vec2(24, 8), fontSize);
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  plate->gameObject()->SetActive(false);
  return text;
}

}  // namespace

void BuildFeedbackHud(ravo_games::UIManager* ui, engine::Transform* root) {
  const HudLayout& layout = PortraitHud();
  auto* feedback = root->gameObject()->AddComponent<ravo_games::HudFeedback>();
  engine::Text* message = Plate(root, "FeedbackMessage", layout.message, 32);
  feedback->message = message;
  feedback->messagePanel = message->transform()->parent()->gameObject();
  engine::Text* note = Plate(root, "ClockNote", layout.clockNote, 23);
  note->color = Color(1.0f, 0.86f, 0.55f, 1);
  feedback->clockNote = note;
  feedback->clockPanel = note->transform()->parent()->gameObject();
  // The door line is optional: without a DoorHandler or a child called DoorName, the field keeps
  // its default.
  if (ui->DoorHandler)
    if (engine::Transform* name = ui->DoorHandler->transform()->Find("DoorName"))
      feedback->doorName = name->GetComponent<engine::Text>();
  feedback->keySlotPitch = layout.keyPitch;
}

}  // namespace scenes
