#pragma once
// Routes the primary pointer to the UI and keeps the selected object. One per
// scene; without an active EventSystem the widgets get no pointer events.
//
// Each frame, after the input state is folded (Input phase, before any
// Update): a press goes to the topmost raycast-target widget under the pointer
// (canvases by sortingOrder, then drawing order), bubbling up to the first
// object with an enabled handler; the release goes to the object that took the
// press, and a click follows when the pointer is released over that same object.
// A press also selects the operable widget (Button, Dropdown) under it, or
// clears the selection. The pointer is never consumed: game code still reads a
// press on a widget through Input in the same frame.

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
 public:
  /// The active event system of the run, or nullptr.
  static EventSystem* current();

  void Awake() override;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }
  /// The pointer is over a raycast-target widget (as of this frame's dispatch).
  bool IsPointerOverGameObject() const { return pointerOver_; }
  /// The pointer's event data of the current or last press.
  const PointerEventData& pointerEventData() const { return pointer_; }

 private:
  friend class UISystem;
  WeakRef<GameObject> selected_;
  PointerEventData pointer_;
  bool pointerOver_ = false;
};

}  // namespace engine
