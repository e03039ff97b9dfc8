#pragma once
// Multicast callbacks: an ordered list of listeners called one after another.
//
// A listener bound to an object and a member operation compares equal to another
// bound to the same object and operation, so it can be removed again. Raising
// calls the listeners subscribed when the raise began, in subscription order, on
// the caller's stack; an exception in one stops the raise and reaches the caller.

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Delegate {
 public:
  using Function = std::function<void(Args...)>;

  /// Appends a member operation bound to `target`.
  template <class C, class M>
  void Add(C* target, M C::*method) {
    Listener l;
    l.target = target;
    l.key = MethodKey(method);
    l.call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    listeners_.push_back(std::move(l));
  }

  /// Appends a free callable. `token` (any address) lets it be removed later.
  void Add(Function fn, const void* token = nullptr) {
    Listener l;
    l.target = token;
    l.call = std::move(fn);
    listeners_.push_back(std::move(l));
  }

  /// Removes the last listener bound to `target` and `method`; absent: no change.
  template <class C, class M>
  void Remove(C* target, M C::*method) {
    RemoveLast(target, MethodKey(method));
  }
  void Remove(const void* token) { RemoveLast(token, {}); }

  /// Calls every listener in order; does nothing without listeners.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& l : snapshot) l.call(args...);
  }

  bool Empty() const { return listeners_.empty(); }
  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  using Key = std::vector<unsigned char>;
  struct Listener {
    const void* target = nullptr;
    Key key;
    Function call;
  };

  template <class M>
  static Key MethodKey(M method) {
    Key key(sizeof(method));
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
  }

  void RemoveLast(const void* target, const Key& key) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (it->target == target && it->key == key) {
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Listener> listeners_;
};

}  // namespace engine
