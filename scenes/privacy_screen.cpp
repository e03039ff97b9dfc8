/*
 * Builds the privacy screen: a card with the policy text, a button for personalised adverts and a
 * button back. PrivacyPolicyManager sits on the label's own object and is given the label and the
 * names to put into its text. AdsConsentChoice sits on the screen and is given its button, caption
 * and note before its first Refresh.
 */
#include "scenes/privacy_screen.h"

#include "engine/core/run.h"
#include "engine/ui/ui_factory.h"
#include "privacy/ads_consent_choice.h"
#include "privacy/gdpr_manager.h"
#include "privacy/in_app_review.h"
#include "privacy/privacy_policy_manager.h"
#include "scenes/menu_style.h"

namespace scenes {

// Link i of the text opens entry i of PrivacyPolicyManager's table, so the
// partners are listed in the table's order.
const char* const kPrivacyPolicyText =
    "<b>AppName</b> is made by ConsoleName. The game itself collects nothing about you: your progress and "
    "settings stay on this device.\n\n"
    "To stay free, AppName shows adverts. Our advertising partners may use your device's advertising "
    "identifier to choose and count them. Each partner explains what it collects:\n\n"
    "\xe2\x80\xa2 <link=\"google\"><color=#8cc4ff><u>Google</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"admob\"><color=#8cc4ff><u>Google AdMob</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"facebook\"><color=#8cc4ff><u>Facebook</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"engine\"><color=#8cc4ff><u>AppName's own privacy notes</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"applovin\"><color=#8cc4ff><u>AppLovin</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"vungle\"><color=#8cc4ff><u>Vungle</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"ironsource\"><color=#8cc4ff><u>ironSource</u></color></link>\n"
    "\xe2\x80\xa2 <link=\"adcolony\"><color=#8cc4ff><u>AdColony</u></color></link>\n\n"
    "Questions about your data? Write to ContactEmail.";

engine::GameObject* BuildPrivacyScreen(engine::Transform* parent) {
  using engine::Vec2;
  engine::Construction batch;  // the policy fills its text when it wakes, after its settings are in
  auto* screen = style::Screen(parent, "PrivacyScreen", style::kBackdrop, false);
  // Where consent and the review prompt will live; neither does anything yet.
  screen->AddComponent<GdprManager>();
  screen->AddComponent<InAppReview>();
  // Measured from the centre, the layout reaches 610 up and down; the Back button, 100 high at
  // -550, ends at -600 and so just fits.
  engine::Transform* layout = style::Fitted(screen->transform(), "PrivacyLayout", Vec2(720, 1220));
  style::Label(layout, "PrivacyTitle", "Privacy policy", Vec2(0, 540), Vec2(640, 90), 56, style::kTitle);
  auto* card = style::Card(layout, "PrivacyCard", Vec2(0, 50), Vec2(660, 800));

  // The label is 60 narrower and 40 shorter than its card, which leaves a margin of 30 at the
  // sides and 20 above and below.
  auto* text = engine::CreateText(card->transform(), "PrivacyText", kPrivacyPolicyText, Vec2(0.5f, 0.5f), Vec2(0, 0),
                                  Vec2(600, 760), 29, style::kBody);
  text->alignment = engine::TextAnchor::UpperLeft;
  text->lineSpacing = 1.18f;
  auto* policy = text->gameObject()->AddComponent<PrivacyPolicyManager>();
  policy->Txt = text;
  // The words AppName, ConsoleName and ContactEmail stand in kPrivacyPolicyText as placeholders
  // for these three values, so a placeholder renamed there must still match what the policy
  // component looks for.
  policy->AppName = "Keyhouse";
  policy->ConsoleName = "Keyhouse Games";
  policy->ContactEmail = "privacy@keyhouse.example";

  // The answer about personalised adverts, where the game asks for one.
  auto* choice = screen->AddComponent<AdsConsentChoice>();
  auto* consent = style::MenuButton(layout, "AdsConsentButton", "Personalised adverts: Yes",
                                    Vec2(0, -425), Vec2(560, 80), style::kSecondary, 30);
  // The plain pointer is enough because the button lies under the screen that carries the
  // component.
  consent->onClick.AddListener([choice] { choice->Toggle(); });
  choice->button = consent->gameObject();
  choice->label = style::ButtonLabel(consent);
  choice->note = style::Label(layout, "AdsConsentNote", "A change applies from the next start",
                              Vec2(0, -482), Vec2(560, 30), 22, style::kDim)
                     ->gameObject();
  // Comes last, once the button, the caption and the note are all assigned.
  choice->Refresh();

  // Held weakly, so a tap does nothing once the screen is gone. Back only hides the screen, which
  // can then be shown again.
  engine::WeakRef<engine::GameObject> self = screen;
  style::MenuButton(layout, "PrivacyBackButton", "Back", Vec2(0, -550), Vec2(320, 100))
      ->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->SetActive(false);
      });
  return screen;
}

}  // namespace scenes
