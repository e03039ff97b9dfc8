#pragma once
// Liveness of engine objects and weak references to them.
//
// Every GameObject and Component owns a shared life token. A WeakRef keeps the
// token, not the object, so code that outlives an object (a routine that wakes
// after its owner is gone, a cached singleton) can ask whether it is still there.

#include <memory>

namespace engine {

/// Shared between an object and every WeakRef to it. `alive` turns false when the
/// object is destroyed (at the end of the frame in which Destroy was called).
struct ObjectLife {
  bool alive = true;
};

/// Non-owning reference that reads as null once its object is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  template <class U>
  WeakRef(U* object)  // NOLINT: implicit like a pointer
      : ptr_(object), life_(object ? object->Life() : nullptr) {}
  template <class U>
  WeakRef(const WeakRef<U>& other) : ptr_(other.Raw()), life_(other.LifeToken()) {}

  /// The object, or nullptr when it has been destroyed or was never set.
  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  T* Raw() const { return ptr_; }
  const std::shared_ptr<ObjectLife>& LifeToken() const { return life_; }
  void Reset() { ptr_ = nullptr; life_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
