#pragma once
// Binds an SDK event to a component's handler so that an event arriving after
// the component is gone is dropped instead of calling into freed memory.

#include <functional>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/object_life.h"

namespace sdk {

template <class C, class... Args>
std::function<void(Args...)> Listener(C* target, void (C::*handler)(Args...)) {
  engine::WeakRef<C> ref(target);
  return [ref, handler](Args... args) {
    if (C* live = ref.Get()) (live->*handler)(std::forward<Args>(args)...);
  };
}

/// Subscribes `target`'s `handler` to `event` through a Listener; `target` is
/// the token that removes it again.
template <class C, class... Args>
void Subscribe(engine::Delegate<Args...>& event, C* target, void (C::*handler)(Args...)) {
  event.Add(Listener(target, handler), target);
}

}  // namespace sdk
