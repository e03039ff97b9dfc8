/*
 * Tracks a press from pointer events and tints the target graphic to match.
 */
#include "engine/ui/selectable.h"

#include "engine/core/run.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::Awake() {
  UISystem::Of(Run::Current());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
  // The tint follows the state every frame, so flipping `interactable` greys at once.
  if (Graphic* g = targetGraphic.Get()) {
    // Tested first, so the disabled colour wins over a press still held.
    if (!interactable) g->setTint(colors.disabledColor);
    else if (pressed_) g->setTint(colors.pressedColor);
    else g->setTint(colors.normalColor);
  }
}

void Selectable::OnDisable() {
  // A disabled component gets no pointer up, so the press is dropped here.
  pressed_ = false;
  if (Graphic* g = targetGraphic.Get()) g->setTint(interactable ? colors.normalColor : colors.disabledColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
