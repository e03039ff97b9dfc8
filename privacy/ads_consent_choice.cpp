/*
 * Keeps no copy of the answer: Toggle writes the store, then Refresh reads it back to set text and
 * visibility.
 */
#include "privacy/ads_consent_choice.h"

#include "ads/controller/ads_controller.h"
#include "engine/core/game_object.h"

void AdsConsentChoice::Toggle() {
  AC::AdsController::StoreConsent(!AC::AdsController::StoredConsent().value_or(true));
  Refresh();
}

void AdsConsentChoice::Refresh() {
  const auto answer = AC::AdsController::StoredConsent();
  // A stored answer keeps the button available even where the configuration does not ask, so it
  // can still be changed.
  const bool offered = answer.has_value() || AC::AdsController::ConsentPrompt();
  if (engine::Text* text = label.Get())
    text->text = std::string("Personalised adverts: ") + (answer.value_or(true) ? "Yes" : "No");
  if (engine::GameObject* shown = button.Get()) shown->SetActive(offered);
  if (engine::GameObject* shown = note.Get()) shown->SetActive(offered);
}
