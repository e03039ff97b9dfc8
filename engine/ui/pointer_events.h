#pragma once
// Pointer events of the UI and the interfaces a component implements to get
// them. The event system sends an event to the first object, from the widget
// under the pointer up through its parents, that has an enabled component
// implementing the interface; every such component on that object gets it.

#include "engine/core/math.h"
#include "engine/core/object_life.h"
#include "engine/platform/input.h"

namespace engine {

class GameObject;

struct PointerEventData {
  /// The pointer (mouse or finger) these events are about.
  PointerId pointerId = kMousePointer;
  Vec2 position{0, 0};       ///< pixels from the bottom-left corner, now
  Vec2 pressPosition{0, 0};  ///< where the press began
  Vec2 delta{0, 0};          ///< movement since the last frame, pixels
  /// Topmost raycast-target widget under the pointer at the press.
  WeakRef<GameObject> pointerCurrentRaycast;
  /// The object that took the press (gets the release and, if released over it, the click).
  WeakRef<GameObject> pointerPress;
  WeakRef<GameObject> pointerDrag;
  bool dragging = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Press and release over the same object.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// Pointer moved while held, after a press on this object.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
