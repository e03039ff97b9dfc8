#pragma once
// Routes every pointer (the mouse, each finger) to the UI and keeps the
// selected object. One per scene; without an active EventSystem the widgets
// get no pointer events.
//
// Each frame, after the input state is folded (Input phase, before any
// Update), for each pointer in the order they went down: a press goes to the
// topmost raycast-target widget under that pointer (canvases by sortingOrder,
// then drawing order), bubbling up to the first object with an enabled
// handler; its drags and its release go to the object that took its press, and
// a click follows when it is released over that same object. So two thumbs on
// two on-screen sticks each drive their own. A widget follows one pointer at a
// time: a press by a second pointer on a widget another pointer holds goes to
// nothing. A press also selects the operable widget (Button, Dropdown) under it,
// or clears the selection. Pointers are never consumed: game code still reads a
// press on a widget through Input in the same frame.

#include <map>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/platform/input.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
 public:
  /// The active event system of the run, or nullptr.
  static EventSystem* current();

  void Awake() override;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }

 private:
  friend class UISystem;
  struct Tracked {
    PointerEventData data;
    bool swallowed = false;  ///< an open dropdown list took its press
  };
  WeakRef<GameObject> selected_;
  std::map<PointerId, Tracked> pointers_;
  PointerId primary_ = kMousePointer;
};

}  // namespace engine
