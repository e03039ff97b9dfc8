/*
 * Lays out the question about personalised adverts: a title, a card with the text and two buttons.
 * A tap stores true or false through AdsController and does nothing else here. The screen is
 * handed back hidden, and nothing in these functions shows or closes it.
 */
#include "scenes/consent_screen.h"

#include "ads/controller/ads_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "scenes/menu_style.h"

namespace scenes {

engine::GameObject* BuildConsentScreen(engine::Transform* parent) {
  using engine::Vec2;
  auto* screen = style::Screen(parent, "ConsentScreen", style::kBackdrop, false);
  style::Label(screen->transform(), "ConsentTitle", "Adverts", Vec2(0, 330), Vec2(640, 90), 56, style::kTitle);
  auto* card = style::Card(screen->transform(), "ConsentCard", Vec2(0, 100), Vec2(660, 300));
  // The text area is 60 narrower and 40 lower than its card, which leaves 30 free at each side and
  // 20 above and below.
  auto* text = engine::CreateText(card->transform(), "ConsentText",
                                  "Keyhouse is free because it shows adverts. May our advertising partners choose "
                                  "them for you from how this device is used?\n\nEither way you see the same number "
                                  "of adverts. You can change this on the privacy screen.",
                                  Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(600, 260), 30, style::kBody);
  text->alignment = engine::TextAnchor::UpperLeft;
  style::MenuButton(screen->transform(), "ConsentYesButton", "Yes, choose them for me", Vec2(0, -130),
                    Vec2(520, 100))
      ->onClick.AddListener([] { AC::AdsController::StoreConsent(true); });
  // Placed 130 below the first button; at a height of 100 that leaves a gap of 30 between them.
  style::MenuButton(screen->transform(), "ConsentNoButton", "No, don't personalise them", Vec2(0, -260),
                    Vec2(520, 100))
      ->onClick.AddListener([] { AC::AdsController::StoreConsent(false); });
  return screen;
}

}  // namespace scenes
