#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and the
// components attached to it. Include this header to use objects and components.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/core/transform.h"
#include "engine/core/type_slot.h"

namespace engine {

class Run;

class GameObject {
 public:
  /// Creates an object in the active scene (use ObjectWorld::CreateObject for another run).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  /// Sets the tag; a tag missing from the run's tag list is refused with a log line.
  void setTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  /// The scene this object belongs to (Run::kDontDestroyOnLoad for survivors).
  int scene() const;
  /// Destroy was called on the object; it goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  /// Adds a component of type T, constructed from `args`. Outside a construction
  /// batch (see Construction), Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), TypeSlot<T>(), FrameCallsOf<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// The same into `out` (cleared first), which keeps its capacity for the next call.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// Depth-first search of this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The same into `out` (cleared first), which keeps its capacity for the next call.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Class-wide lookups in the current run ---------------------------------------
  /// First active object with this name, or nullptr.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  int RootIndex() const;

 private:
  friend class ObjectWorld;
  friend class Transform;
  friend class Component;
  GameObject(Run& run, std::string name);

  void Attach(std::unique_ptr<Component> component, std::size_t typeSlot, FrameCalls calls);
  void UpdateActiveInHierarchy();
  void AfterReparent(bool wasActive, int formerScene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Run& run_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int scene_ = 0;
  std::size_t slot_ = 0;  // position in the run's object table
  std::uint64_t sequence_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<ObjectLife> life_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
