#pragma once
// The privacy screen's line about personalised adverts: it shows the player's
// stored answer and changes it on a tap. Shown only where the question is
// asked (the configuration's ConsentPrompt) or an answer is stored. The
// networks take a changed answer when they next start.

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/ui/text.h"

class AdsConsentChoice : public engine::Component {
 public:
  /// The button that changes the answer.
  engine::WeakRef<engine::GameObject> button;
  /// The button's text: "Personalised adverts: Yes" or "...: No".
  engine::WeakRef<engine::Text> label;
  /// Shown with the button: when a change takes effect.
  engine::WeakRef<engine::GameObject> note;

  void OnEnable() override { Refresh(); }
  /// Flips the stored answer (no answer yet counts as yes, as the networks
  /// are told without one).
  void Toggle();
  void Refresh();
};
