#pragma once
// Base of the widgets the player operates (Button, Dropdown): the interactable
// state, and the colour its target graphic takes per state. A widget that is
// not interactable is greyed (disabledColor) and ignores the pointer; a
// disabled component (enabled() false) gets no pointer events at all, so a
// press on it does nothing either.

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  /// Greys the widget and makes it ignore the pointer when false.
  bool interactable = true;
  ColorBlock colors;
  /// Tinted by state; the Graphic on the same object when left null at Awake.
  WeakRef<Graphic> targetGraphic;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  /// Interactable and enabled on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
