#pragma once
// A push button: a press and release over it calls its click listeners in the
// order they were added, unless it is not interactable or not enabled.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

using ButtonClickedEvent = UIEvent<>;

class Button : public Selectable, public IPointerClickHandler {
 public:
  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  /// Clicks the button from code (as a pointer would, so the same rules apply).
  void Press();
};

}  // namespace engine
