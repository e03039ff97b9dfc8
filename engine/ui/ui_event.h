#pragma once
// Listener lists of the widgets (a button's onClick, a dropdown's
// onValueChanged). Listeners run in the order they were added; one added or
// removed during a raise takes effect from the next raise.

#include <functional>
#include <utility>

#include "engine/core/delegate.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.Add(std::move(fn)); }
  /// A member operation of `target`; RemoveListener(target, method) removes it again.
  template <class C, class M>
  void AddListener(C* target, M C::*method) {
    listeners_.Add(target, method);
  }
  template <class C, class M>
  void RemoveListener(C* target, M C::*method) {
    listeners_.Remove(target, method);
  }
  void RemoveAllListeners() { listeners_.Clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.Count()); }
  void Invoke(Args... args) const { listeners_.Invoke(args...); }

 private:
  Delegate<Args...> listeners_;
};

}  // namespace engine
