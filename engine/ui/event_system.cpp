/*
 * Finds the run's EventSystem and looks up per-pointer event data, which stays owned by the
 * pointers_ map.
 */
#include "engine/ui/event_system.h"

#include "engine/core/run.h"
#include "engine/ui/ui_system.h"

namespace engine {

EventSystem* EventSystem::current() { return Run::Current().FindObjectOfType<EventSystem>(); }

void EventSystem::Awake() { UISystem::Of(Run::Current()); }

const PointerEventData& EventSystem::pointerEventData() const {
  // Static, so the returned reference stays valid when the primary pointer has no entry yet.
  static const PointerEventData none;
  auto it = pointers_.find(primary_);
  return it == pointers_.end() ? none : it->second.data;
}

const PointerEventData* EventSystem::pointerEventData(PointerId pointer) const {
  auto it = pointers_.find(pointer);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

}  // namespace engine
