#pragma once
// Base of everything attached to a scene object.
//
// Lifecycle, called by the engine (see Run for the frame order):
//   Awake      once, when the component exists on an object that is active in the
//              hierarchy (at creation, or when the object first becomes active);
//   OnEnable   after Awake, and whenever the component becomes enabled and active;
//   Start      once, before the component's first Update;
//   Update     every frame while enabled and active, in execution order;
//   LateUpdate every frame after routines, animation and navigation;
//   OnDisable  when it stops being enabled and active;
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/object_life.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

/// Which of the per-frame callbacks a component type has of its own. The
/// frame's update walk passes over the others without touching them.
struct FrameCalls {
  bool update = true;
  bool lateUpdate = true;
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  /// The editor's "enabled" checkbox. Changing it calls OnEnable / OnDisable when
  /// the object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Start and Update of lower values run first; equal values run in creation order.
  virtual int ExecutionOrder() const { return 0; }

  // Engine callbacks ----------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

  // Stepped routines ------------------------------------------------------------
  /// Runs `routine` at once up to its first wait; the routine belongs to this
  /// component and stops when its object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls by name ---------------------------------------------------------
  /// Makes `fn` callable by Invoke / InvokeRepeating under `name`.
  void RegisterInvokable(const std::string& name, std::function<void()> fn);
  /// Calls the operation registered as `name` after `delay` seconds of game time.
  void Invoke(const std::string& name, float delay);
  /// Calls it after `delay`, then every `period` seconds of game time.
  void InvokeRepeating(const std::string& name, float delay, float period);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  /// The operation registered under `name`, or nullptr.
  const std::function<void()>* Invokable(const std::string& name) const;

  // Lookups on the same object ---------------------------------------------------
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool CompareTag(std::string_view tag) const;

 private:
  friend class GameObject;
  friend class ObjectWorld;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here: read far more often than the object
  std::shared_ptr<ObjectLife> life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;       // Destroy was called on it
  bool hasRoutines_ = false;     // started a routine at least once
  std::uint64_t sequence_ = 0;   // creation order
  int order_ = 0;                // cached ExecutionOrder()
  std::size_t indexSlot_ = static_cast<std::size_t>(-1);  // position in the active index
  std::size_t updateSlot_ = 0;  // position in the run's update list for order_
  bool inUpdateList_ = false;   // Transforms have no frame callbacks and stay out
  std::size_t typeSlot_ = 0;    // TypeSlot of the exact type it was added as
  FrameCalls frameCalls_;       // of the exact type it was added as
  // Made at the first registration: few components have any, and every
  // component of a large scene is smaller without an empty table in it.
  std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> invokables_;
};

/// The frame callbacks type T declares (or inherits from a type between it and
/// Component). One out of reach (private) counts as declared.
template <class T>
constexpr FrameCalls FrameCallsOf() {
  FrameCalls calls;
  if constexpr (requires { &T::Update; }) calls.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  if constexpr (requires { &T::LateUpdate; })
    calls.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  return calls;
}

}  // namespace engine

// Template members that look at the object are defined in game_object.h.
