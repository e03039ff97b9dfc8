/*
 * Looks the event system up in the current run at each call, caching nothing.
 */
#include "engine/ui/event_system.h"

#include "engine/core/run.h"
#include "engine/ui/ui_system.h"

namespace engine {

EventSystem* EventSystem::current() { return Run::Current().FindObjectOfType<EventSystem>(); }

void EventSystem::Awake() { UISystem::Of(Run::Current()); }

}  // namespace engine
