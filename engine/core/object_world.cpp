/*
 * Owns the objects and drives their components through the lifecycle. Attaching a component enters
 * it in the update list of its execution order and in the index of active types, then wakes it at
 * once or, inside a construction batch, when the outermost batch ends. Awaken queues it for
 * StartPass, and UpdatePass calls only what has started. Destroy merely marks and queues; the
 * teardown happens in ProcessDestroyQueue, normally at the end of the frame. Objects and
 * components remember their own positions in these tables, so whatever moves an entry must also
 * update the stored slot.
 */
#include "engine/core/object_world.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine {

ObjectWorld::ObjectWorld(Run& run) : run_(run) {
  for (const char* t : {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
    tags_.insert(t);
}

// Objects ---------------------------------------------------------------------

GameObject* ObjectWorld::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(run_, std::move(name)));
  GameObject* o = owned.get();
  o->scene_ = activeScene_;
  o->sequence_ = nextSequence_++;
  // Must equal the index the object is about to get, since DestroyNow finds the owning pointer
  // through it.
  o->slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  o->AddComponent<Transform>();
  if (parent) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    // A child made under an inactive parent starts inactive, so components added to it later wait
    // for activation before their Awake.
    o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    o->transform_->MarkDirty();
  }
  return o;
}

std::vector<GameObject*> ObjectWorld::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

void ObjectWorld::OnAttached(Component* c) {
  // A transform has no Start, Update or LateUpdate: keeping it out halves the
  // frame's walk for plain objects.
  if (c != c->gameObject_->transform_) {
    // LeaveUpdateList looks the entry up again by order_ and updateSlot_, so order_ must not
    // change while the component is listed.
    auto& list = updateLists_[c->order_];
    c->updateSlot_ = list.size();
    list.push_back(UpdateEntry{c, c->frameCalls_});
    c->inUpdateList_ = true;
  }
  RefreshIndex(c);
  if (!c->gameObject_->activeInHierarchy()) return;  // Awake waits for activation
  if (Constructing()) {
    pendingAwake_.emplace_back(c);
    return;
  }
  ActivateComponent(c);
}

void ObjectWorld::EndConstruction() {
  KH_CHECK(constructionDepth_ > 0, "a construction batch ended that never began");
  // Only the outermost batch runs the queue; an inner one just lowers the depth.
  if (--constructionDepth_ > 0) return;
  // Components added by these Awakes run at once (no batch is open now).
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& ref : pending) {
    Component* c = ref.Get();
    // Between queueing and now the component may have been destroyed or its object deactivated; in
    // the second case Awake waits for the activation.
    if (!c || c->destroyed_ || !c->gameObject_->activeInHierarchy()) continue;
    ActivateComponent(c);
  }
}

void ObjectWorld::Awaken(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so that an Awake which leads back here cannot run twice.
  c->awoken_ = true;
  if (c->inUpdateList_) {
    toStart_.push_back(c);
    toStartSorted_ = false;
  }
  c->Awake();
}

void ObjectWorld::ActivateComponent(Component* c) {
  // A component that is already awake passes through even during a batch. One queued twice does no
  // harm, as awoken_ and enabledCalled_ let each callback through once.
  if (Constructing() && !c->awoken_) {
    pendingAwake_.emplace_back(c);
    return;
  }
  // Awake may destroy its own component at once, leaving c dangling. The local copy of the token
  // outlives it and is tested before c is touched again.
  auto life = c->life_;
  Awaken(c);
  if (!life->alive || c->destroyed_) return;
  if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void ObjectWorld::DeactivateComponent(Component* c) {
  if (!c->enabledCalled_) return;
  // Pairs each OnDisable with one earlier OnEnable; clearing the flag first stops a nested call
  // from repeating it.
  c->enabledCalled_ = false;
  c->OnDisable();
}

void ObjectWorld::RefreshIndex(Component* c) {
  bool want = c->isActiveAndEnabled();
  // The largest size_t marks a component that is not in the index, so calling this repeatedly
  // without a change of state does nothing.
  bool has = c->indexSlot_ != static_cast<std::size_t>(-1);
  if (want && !has) IndexAdd(c);
  if (!want && has) IndexRemove(c);
}

void ObjectWorld::IndexAdd(Component* c) {
  if (c->typeSlot_ >= activeIndex_.size()) activeIndex_.resize(c->typeSlot_ + 1);
  auto& list = activeIndex_[c->typeSlot_];
  c->indexSlot_ = list.size();
  list.push_back(c);
}

void ObjectWorld::IndexRemove(Component* c) {
  auto& list = activeIndex_[c->typeSlot_];
  std::size_t slot = c->indexSlot_;
  // The last entry fills the gap, which makes removal O(1) but does not keep creation order. With
  // [A, B, C], removing A leaves [C, B], and FindObjectOfType then returns C.
  list[slot] = list.back();
  list[slot]->indexSlot_ = slot;
  list.pop_back();
  // Must come after the swap: when c is itself the last entry, the lines above have just written
  // its old slot back.
  c->indexSlot_ = static_cast<std::size_t>(-1);
}

void ObjectWorld::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  MarkDestroying(object);
  destroyQueue_.emplace_back(object);
}

void ObjectWorld::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // The world reads transform_ without a null check throughout, so the transform has to last as
  // long as its object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroying the Transform component is not permitted; destroy the object instead.");
    return;
  }
  component->destroyed_ = true;
  RefreshIndex(component);
  destroyComponentQueue_.emplace_back(component);
}

void ObjectWorld::DestroyImmediate(GameObject* object) {
  if (!object) return;
  MarkDestroying(object);
  // If the object was also queued by Destroy, its WeakRef there reads as null afterwards and the
  // queue skips it.
  DestroyNow(object);
  ProcessDestroyQueue();
}

void ObjectWorld::MarkDestroying(GameObject* o) {
  o->destroying_ = true;
  // Marking the whole subtree makes a later Destroy of a child a no-op; the child goes with its
  // parent.
  for (Transform* child : o->transform_->children()) MarkDestroying(child->gameObject());
}

void ObjectWorld::DestroyNow(GameObject* o) {
  if (!o || !objects_[o->slot_]) return;
  // Children first so that each object's parent still exists during its OnDestroy.
  auto children = o->transform_->children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Every component gets its OnDisable before the first OnDestroy runs, and none is freed until
  // all have had theirs, so siblings can still be reached from OnDestroy.
  for (auto& c : o->components_) {
    if (o->activeInHierarchy_) DeactivateComponent(c.get());
    c->StopAllCoroutines();
    c->destroyed_ = true;
    RefreshIndex(c.get());
  }
  for (auto& c : o->components_)
    if (c->awoken_) c->OnDestroy();
  o->transform_->DetachFromParent();
  for (auto& c : o->components_) {
    c->life_->alive = false;
    LeaveUpdateList(c.get());
  }
  // The tokens go dead before the memory is freed, so that WeakRefs never hand out a dangling
  // pointer. The reset leaves a hole instead of shifting the other slots.
  o->life_->alive = false;
  objects_[o->slot_].reset();
}

void ObjectWorld::DestroyComponentNow(Component* c) {
  GameObject* o = c->gameObject_;
  if (o->activeInHierarchy_) DeactivateComponent(c);
  c->StopAllCoroutines();
  if (c->awoken_) c->OnDestroy();
  c->life_->alive = false;
  // Needs the component's order and slot, so it has to run before the erase below frees it.
  LeaveUpdateList(c);
  auto& comps = o->components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }), comps.end());
}

void ObjectWorld::ProcessDestroyQueue() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // Taking the batch out first lets callbacks queue more without disturbing this loop; the outer
    // loop picks those up.
    auto components = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(o);
  }
  // Close the holes, keeping creation order.
  auto end = std::remove(objects_.begin(), objects_.end(), nullptr);
  if (end != objects_.end()) {
    objects_.erase(end, objects_.end());
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  }
}

void ObjectWorld::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only the root is marked, which suffices because UnloadScene tests roots alone.
  object->transform_->root()->gameObject()->scene_ = kDontDestroyOnLoad;
}

void ObjectWorld::UnloadScene() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    // Destroy only queues here, so the table keeps its shape during the walk.
    if (o && !o->transform_->parent() && o->scene_ != kDontDestroyOnLoad) Destroy(o);
  }
  ProcessDestroyQueue();
}

void ObjectWorld::TearDown() {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform()->parent()) MarkDestroying(objects_[i].get());
  // The size is read again at each step, so a root object created by an OnDestroy is destroyed as
  // well.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform()->parent()) DestroyNow(objects_[i].get());
  objects_.clear();
  activeIndex_.clear();
  updateLists_.clear();
  toStart_.clear();
  startNextPass_.clear();
}

// The frame's passes -------------------------------------------------------------

void ObjectWorld::LeaveUpdateList(Component* c) {
  if (!c->inUpdateList_) return;
  c->inUpdateList_ = false;
  // An awake component that has not started sits in one of the two start queues. Its slot is
  // nulled, not erased, because StartPass may be walking the queue by index.
  if (c->awoken_ && !c->started_) {
    auto it = std::find(toStart_.begin(), toStart_.end(), c);
    if (it != toStart_.end()) *it = nullptr;
    else *std::find(startNextPass_.begin(), startNextPass_.end(), c) = nullptr;
  }
  updateLists_[c->order_][c->updateSlot_].c = nullptr;
  updateListsDirty_ = true;
}

void ObjectWorld::StartPass() {
  if (toStart_.empty()) return;
  // Execution order first, then creation order; the slots of those that left last.
  const auto before = [](const Component* a, const Component* b) {
    if (!a || !b) return a && !b;
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
  };
  if (!toStartSorted_) std::sort(toStart_.begin(), toStart_.end(), before);
  // Components that a Start adds start in this same pass when they come after
  // it in that order; ones of a lower execution order wait for the next pass.
  for (std::size_t i = 0; i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set, and the slot cleared, before Start runs, so that a component destroyed by its own Start
    // is not searched for in the queues.
    c->started_ = true;
    toStart_[i] = nullptr;
    const std::size_t count = toStart_.size();
    c->Start();
    if (toStart_.size() == count) continue;
    // Taken after Start, since growth may have reallocated the vector. If a component of order 10
    // adds ones of order 0 and 20, the first moves to startNextPass_ and the second is sorted into
    // the rest of this pass.
    const auto added = toStart_.begin() + static_cast<std::ptrdiff_t>(count);
    const auto later =
        std::stable_partition(added, toStart_.end(), [&](const Component* n) { return !n || n->order_ >= c->order_; });
    startNextPass_.insert(startNextPass_.end(), later, toStart_.end());
    toStart_.erase(later, toStart_.end());
    std::sort(toStart_.begin() + static_cast<std::ptrdiff_t>(i) + 1, toStart_.end(), before);
  }
  toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), nullptr), toStart_.end());
  // Leftovers are appended unsorted, so having any makes the next pass sort again.
  toStartSorted_ = startNextPass_.empty();
  toStart_.insert(toStart_.end(), startNextPass_.begin(), startNextPass_.end());
  startNextPass_.clear();
}

void ObjectWorld::UpdatePass(bool late, const std::vector<bool>& timedTypes, std::vector<double>& microsByType) {
  using Clock = std::chrono::steady_clock;
  for (auto& [order, list] : updateLists_) {
    const std::size_t count = list.size();  // added during the pass wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
      // The vector is indexed afresh each time because a callback may add components and
      // reallocate it.
      if (!(late ? list[i].calls.lateUpdate : list[i].calls.update)) continue;
      Component* c = list[i].c;
      if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
      // Copied before the callback, which may destroy c. microsByType must cover every slot marked
      // in timedTypes.
      const std::size_t slot = c->typeSlot_;
      const bool timed = slot < timedTypes.size() && timedTypes[slot];
      const auto begin = timed ? Clock::now() : Clock::time_point{};
      if (late) {
        c->LateUpdate();
      } else {
        c->Update();
      }
      if (timed) microsByType[slot] += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    }
  }
}

void ObjectWorld::CompactUpdateLists() {
  // Holes are closed only here, after the passes, so indices stay valid while a pass walks the
  // lists.
  if (!updateListsDirty_) return;
  updateListsDirty_ = false;
  for (auto& [order, list] : updateLists_) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const UpdateEntry& e) { return !e.c; }), list.end());
    for (std::size_t i = 0; i < list.size(); ++i) list[i].c->updateSlot_ = i;
  }
}

void ObjectWorld::EndOfFrame() {
  // Destruction comes first because it makes the holes that the compaction then removes.
  ProcessDestroyQueue();
  CompactUpdateLists();
}

void ObjectWorld::NotifyQuit() {
  // Walks a snapshot, so objects created by a callback are not notified.
  for (GameObject* o : AllObjects())
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

void ObjectWorld::NotifyPause(bool paused) {
  for (GameObject* o : AllObjects())
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ && !c->destroyed_ && o->activeInHierarchy_) c->OnApplicationPause(paused);
    }
}

}  // namespace engine
