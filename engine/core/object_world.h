#pragma once
// The object world of a run: every live object and component, the per-type
// index that answers "find an active T" in O(1), the update lists in execution
// order, construction batches, the destroy queues, and the tags.
//
// The world runs the lifecycle (Awake, OnEnable, Start, Update, LateUpdate,
// OnDisable, OnDestroy); the frame (frame_loop.h) decides when each pass runs,
// and the scene table (scene_table.h) decides which objects a load keeps.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_slot.h"

namespace engine {

class Run;

class ObjectWorld {
 public:
  /// The scene handle of objects kept across scene loads.
  static constexpr int kDontDestroyOnLoad = -1;

  explicit ObjectWorld(Run& run);
  ObjectWorld(const ObjectWorld&) = delete;
  ObjectWorld& operator=(const ObjectWorld&) = delete;

  // Objects ------------------------------------------------------------------
  GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Marks an object (with its children) to be destroyed at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Destroys an object at once (use outside frames, e.g. in tools and tests).
  void DestroyImmediate(GameObject* object);
  /// Keeps the root of `object` across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  std::size_t ObjectCount() const { return objects_.size(); }
  /// Every live object, in creation order of the table (for searches and tools).
  std::vector<GameObject*> AllObjects() const;

  /// An active, enabled component of exactly type T, or nullptr. O(1).
  template <class T>
  T* FindObjectOfType() {
    const std::size_t slot = TypeSlot<T>();
    if (slot >= activeIndex_.size() || activeIndex_[slot].empty()) return nullptr;
    return static_cast<T*>(activeIndex_[slot].front());
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    const std::size_t slot = TypeSlot<T>();
    if (slot < activeIndex_.size())
      for (Component* c : activeIndex_[slot]) out.push_back(static_cast<T*>(c));
    return out;
  }
  /// As above, into `out` (cleared first), so a caller each frame reuses its storage.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) {
    out.clear();
    const std::size_t slot = TypeSlot<T>();
    if (slot < activeIndex_.size())
      for (Component* c : activeIndex_[slot]) out.push_back(static_cast<T*>(c));
  }
  /// Any component of type T (derived types too), active or not. O(objects).
  template <class T>
  T* FindAnyIncludingInactive() {
    for (auto& o : objects_)
      if (o && !o->destroying_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Tags ---------------------------------------------------------------------
  void AddTag(std::string tag) { tags_.insert(std::move(tag)); }
  bool HasTag(std::string_view tag) const { return tags_.count(std::string(tag)) > 0; }

  // Construction batches (see Construction) ------------------------------------
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool Constructing() const { return constructionDepth_ > 0; }

  // Scenes -------------------------------------------------------------------
  /// New objects belong to this scene handle (the scene table sets it on a load).
  void SetActiveScene(int handle) { activeScene_ = handle; }
  /// Destroys every root object that is not kept across scene loads.
  void UnloadScene();

  // The frame's passes -----------------------------------------------------------
  /// Start of the components that have not started, in execution order.
  void StartPass();
  /// Update (or LateUpdate) of every started, enabled component in execution
  /// order. Components of the types marked in `timedTypes` (by TypeSlot) have
  /// their time added to `microsByType`; an empty mask times nothing.
  void UpdatePass(bool late, const std::vector<bool>& timedTypes, std::vector<double>& microsByType);
  /// Destroys what was marked during the frame and closes the gaps it left.
  void EndOfFrame();

  /// OnApplicationQuit / OnApplicationPause for every awake component.
  void NotifyQuit();
  void NotifyPause(bool paused);
  /// Destroys every object, survivors included (the end of the run).
  void TearDown();

 private:
  friend class GameObject;
  friend class Component;

  void OnAttached(Component* c);
  void Awaken(Component* c);
  void ActivateComponent(Component* c);   // Awake if needed, OnEnable if enabled
  void DeactivateComponent(Component* c); // OnDisable if it had OnEnable
  void RefreshIndex(Component* c);
  void IndexAdd(Component* c);
  void IndexRemove(Component* c);
  void MarkDestroying(GameObject* o);
  void DestroyNow(GameObject* o);
  void DestroyComponentNow(Component* c);
  void ProcessDestroyQueue();
  void CompactUpdateLists();
  void LeaveUpdateList(Component* c);

  Run& run_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextSequence_ = 1;
  std::vector<std::vector<Component*>> activeIndex_;  // by TypeSlot of the exact type
  // One entry per component with frame callbacks, by execution order; the
  // entry says which callbacks its type has, so the walks skip the rest unread.
  struct UpdateEntry {
    Component* c = nullptr;
    FrameCalls calls;
  };
  std::map<int, std::vector<UpdateEntry>> updateLists_;
  bool updateListsDirty_ = false;
  // The components with frame callbacks that are awake and have not started,
  // the only ones the start pass looks at (a disabled one stays here until it
  // starts or leaves); sorted by execution order, then creation order, when
  // `toStartSorted_`. A slot of one that left is null.
  std::vector<Component*> toStart_;
  std::vector<Component*> startNextPass_;  // added by a Start, of a lower execution order
  bool toStartSorted_ = true;
  std::vector<WeakRef<GameObject>> destroyQueue_;
  std::vector<WeakRef<Component>> destroyComponentQueue_;
  int constructionDepth_ = 0;
  std::vector<WeakRef<Component>> pendingAwake_;
  std::unordered_set<std::string> tags_;
  int activeScene_ = 0;
};

/// Defers Awake and OnEnable of components added while it lives, until the
/// outermost batch ends; then they run in creation order. Scene builders and
/// prefabs set a component's editor settings after adding it, so its Awake must
/// see them, as a scene loaded from a file would.
class Construction {
 public:
  /// A batch in the current run's world (defined with Run, run.cpp).
  Construction();
  explicit Construction(ObjectWorld& world) : world_(world) { world_.BeginConstruction(); }
  ~Construction() { world_.EndConstruction(); }
  Construction(const Construction&) = delete;
  Construction& operator=(const Construction&) = delete;

 private:
  ObjectWorld& world_;
};

}  // namespace engine
