/*
 * Holds one game world and drives it frame by frame. Components enter per-order update lists and a
 * per-type index of active ones when attached, get Awake and OnEnable on activation, and Start in
 * the next start phase. Frame advances the clocks, then runs hooks, starts, updates and routines
 * in a fixed order, and leaves queued destruction and scene changes to the end. Lists are walked
 * by index while callbacks change them: removal during a pass only leaves a null entry, and
 * compaction waits until the passes are over. The slot numbers stored in objects and components
 * must match their list positions.
 */
#include "engine/core/run.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/core/check.h"

namespace engine {

namespace {
Run* g_current = nullptr;
}

const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Input: return "input";
    case Phase::Physics: return "physics";
    case Phase::Start: return "start";
    case Phase::Update: return "update";
    case Phase::Routines: return "routines";
    case Phase::Animation: return "animation";
    case Phase::LateUpdate: return "late-update";
    case Phase::Render: return "render";
    case Phase::EndOfFrame: return "end-of-frame";
    case Phase::Count: break;
  }
  return "?";
}

Run::Run(RunSettings settings) : settings_(std::move(settings)), rng_(settings_.seed) {
  assert(!g_current && "one Run at a time");
  previous_ = g_current;
  // Made current before the rest, so whatever the lines below call already finds this run through
  // Run::Current().
  g_current = this;
  if (settings_.logToStdout) log_.AddSink(std::make_shared<StdoutSink>());
  for (auto& sink : settings_.sinks) log_.AddSink(sink);
  for (const char* t : {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
    tags_.insert(t);
  if (settings_.prefsPath.empty()) {
    Preferences::Location where = Preferences::DefaultLocation();
    if (!where.note.empty()) Log::Warning(where.note);
    prefs_ = std::make_unique<Preferences>(where.path);
  } else {
    prefs_ = std::make_unique<Preferences>(settings_.prefsPath);
  }
}

Run::~Run() {
  // Comes first so that OnApplicationQuit still sees the whole world.
  Quit();
  // Tear the world down while the run is still current: OnDisable / OnDestroy
  // may reach engine services.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform()->parent()) MarkDestroying(objects_[i].get());
  // All trees were marked before the first one goes, so a Destroy called from OnDestroy on any of
  // them is ignored. The size is read again each time because callbacks may create objects.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform()->parent()) DestroyNow(objects_[i].get());
  objects_.clear();
  activeIndex_.clear();
  updateLists_.clear();
  hooks_ = {};
  pendingHooks_ = {};
  sceneLoadedHooks_.clear();
  // Run-wide state goes in the reverse order of its creation.
  while (!stateOrder_.empty()) {
    state_[stateOrder_.back()].reset();
    stateOrder_.pop_back();
  }
  // Goes after the run-wide state, so destructors of that state still run while the preferences
  // exist.
  prefs_.reset();
  g_current = previous_;
}

Run& Run::Current() {
  assert(g_current && "no engine::Run exists");
  return *g_current;
}

Run* Run::CurrentOrNull() { return g_current; }

// Objects ---------------------------------------------------------------------

GameObject* Run::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* o = owned.get();
  o->scene_ = activeScene_;
  o->sequence_ = nextSequence_++;
  o->slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  o->AddComponent<Transform>();
  if (parent) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    // The active state is inherited at creation: a component added below an inactive parent gets
    // no Awake until activation.
    o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    o->transform_->MarkDirty();
  }
  return o;
}

std::vector<GameObject*> Run::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  // Destroyed objects leave null holes until ProcessDestroyQueue closes them.
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

void Run::OnAttached(Component* c) {
  // A transform has no Start, Update or LateUpdate: keeping it out halves the
  // frame's walk for plain objects.
  if (c != c->gameObject_->transform_) {
    auto& list = updateLists_[c->order_];
    c->updateSlot_ = list.size();
    list.push_back(c);
    c->inUpdateList_ = true;
  }
  // The component is listed before it can be activated, because Awaken reads inUpdateList_ to keep
  // its count of components waiting for Start.
  RefreshIndex(c);
  if (!c->gameObject_->activeInHierarchy()) return;  // Awake waits for activation
  if (Constructing()) {
    pendingAwake_.emplace_back(c);
    return;
  }
  ActivateComponent(c);
}

void Run::EndConstruction() {
  KH_CHECK(constructionDepth_ > 0, "a construction batch ended that never began");
  // Only the end of the outermost batch releases the waiting Awakes: with two nested batches the
  // depth goes from 2 to 1 and returns, then from 1 to 0 and goes on.
  if (--constructionDepth_ > 0) return;
  // Components added by these Awakes run at once (no batch is open now).
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& ref : pending) {
    Component* c = ref.Get();
    // An earlier Awake in this loop may have destroyed or deactivated this one. An inactive
    // component is dropped from the queue and gets its Awake on activation.
    if (!c || c->destroyed_ || !c->gameObject_->activeInHierarchy()) continue;
    ActivateComponent(c);
  }
}

void Run::Awaken(Component* c) {
  if (c->awoken_) return;
  // Set before the call so that activation from inside Awake cannot run it a second time.
  c->awoken_ = true;
  // Transforms are not in the update lists and never get Start, so counting them would keep
  // StartPhase walking for nothing.
  if (c->inUpdateList_) ++awakeNotStarted_;
  c->Awake();
}

void Run::ActivateComponent(Component* c) {
  if (Constructing() && !c->awoken_) {
    pendingAwake_.emplace_back(c);
    return;
  }
  // Awake may free the component itself. The shared life record outlives it and must be asked
  // before c is touched again.
  auto life = c->life_;
  Awaken(c);
  if (!life->alive || c->destroyed_) return;
  // Awake may also have disabled the component or its object. enabledCalled_ pairs each OnEnable
  // with one OnDisable.
  if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void Run::DeactivateComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Run::RefreshIndex(Component* c) {
  bool want = c->isActiveAndEnabled();
  // The largest size_t value marks a component that is not in the index.
  bool has = c->indexSlot_ != static_cast<std::size_t>(-1);
  if (want && !has) IndexAdd(c);
  if (!want && has) IndexRemove(c);
}

void Run::IndexAdd(Component* c) {
  if (c->typeSlot_ >= activeIndex_.size()) activeIndex_.resize(c->typeSlot_ + 1);
  auto& list = activeIndex_[c->typeSlot_];
  c->indexSlot_ = list.size();
  list.push_back(c);
}

// Removes in constant time by moving the last entry into the gap, so order is not kept: taking A
// out of [A, B, C] gives [C, B], and C's slot becomes 0.
void Run::IndexRemove(Component* c) {
  auto& list = activeIndex_[c->typeSlot_];
  std::size_t slot = c->indexSlot_;
  list[slot] = list.back();
  list[slot]->indexSlot_ = slot;
  list.pop_back();
  // Must follow the slot update above: when c is the last entry, that line writes to c itself.
  c->indexSlot_ = static_cast<std::size_t>(-1);
}

// The whole subtree is marked at once but lives on until the queue is processed. A second Destroy
// on it, or on one of its children, does nothing.
void Run::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  MarkDestroying(object);
  destroyQueue_.emplace_back(object);
}

void Run::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroying the Transform component is not permitted; destroy the object instead.");
    return;
  }
  // Set before RefreshIndex, so the index entry is judged with the flag in place. The component
  // stays attached until the queue is processed.
  component->destroyed_ = true;
  RefreshIndex(component);
  destroyComponentQueue_.emplace_back(component);
}

void Run::DestroyImmediate(GameObject* object) {
  if (!object) return;
  MarkDestroying(object);
  DestroyNow(object);
  // Drains the whole queue, so things queued earlier by Destroy also go now, not just this object.
  ProcessDestroyQueue();
}

void Run::MarkDestroying(GameObject* o) {
  o->destroying_ = true;
  for (Transform* child : o->transform_->children()) MarkDestroying(child->gameObject());
}

void Run::DestroyNow(GameObject* o) {
  if (!o || !objects_[o->slot_]) return;
  // Children first so that each object's parent still exists during its OnDestroy.
  auto children = o->transform_->children();
  // Walks a copy, since each child detaches itself from this parent as it is destroyed.
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Destruction goes in separate passes: every component is disabled and its routines stopped
  // before the first OnDestroy, and life flags fall only after the last one. OnDestroy can thus
  // still reach the sibling components.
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
  o->life_->alive = false;
  // Leaves a hole instead of erasing, so the slots of other objects stay correct while callers
  // loop over objects_.
  objects_[o->slot_].reset();
}

void Run::DestroyComponentNow(Component* c) {
  GameObject* o = c->gameObject_;
  if (o->activeInHierarchy_) DeactivateComponent(c);
  c->StopAllCoroutines();
  if (c->awoken_) c->OnDestroy();
  c->life_->alive = false;
  // Must come before the erase below, which frees the component and would leave a dangling pointer
  // in the update list.
  LeaveUpdateList(c);
  auto& comps = o->components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }), comps.end());
}

void Run::ProcessDestroyQueue() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // The queue is moved out first because OnDestroy may append to it; the outer loop picks up the
    // additions.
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
    // Every later lookup through slot_ relies on this renumbering after objects have moved down.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  }
}

void Run::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only the root needs the mark, because UnloadScene looks at roots alone and a surviving root
  // keeps its children.
  object->transform_->root()->gameObject()->scene_ = kDontDestroyOnLoad;
}

// Scenes -----------------------------------------------------------------------

void Run::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
  scenes_.push_back(SceneInfo{buildIndex, std::move(name), std::move(build)});
}

// With a duplicate build index, the scene registered first wins.
const SceneInfo* Run::FindScene(int buildIndex) const {
  for (auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

const SceneInfo* Run::FindScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Run::LoadSceneNow(int buildIndex) {
  const SceneInfo* info = FindScene(buildIndex);
  if (!info) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered.");
    return false;
  }
  return LoadScene(*info);
}

bool Run::LoadSceneNow(std::string_view name) {
  const SceneInfo* info = FindScene(name);
  if (!info) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.");
    return false;
  }
  return LoadScene(*info);
}

// Only notes the scene; Frame loads it after its last phase. A later valid request replaces this
// one, while an unknown index leaves an earlier request in place.
bool Run::RequestSceneLoad(int buildIndex) {
  const SceneInfo* info = FindScene(buildIndex);
  if (!info) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered.");
    return false;
  }
  pendingLoad_ = info;
  return true;
}

bool Run::RequestSceneLoad(std::string_view name) {
  const SceneInfo* info = FindScene(name);
  if (!info) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.");
    return false;
  }
  pendingLoad_ = info;
  return true;
}

void Run::UnloadScene() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o && !o->transform_->parent() && o->scene_ != kDontDestroyOnLoad) Destroy(o);
  }
  // Processed at once, so the old scene's OnDestroy calls finish before the new scene is built.
  ProcessDestroyQueue();
}

bool Run::LoadScene(const SceneInfo& info) {
  // Copy: a builder may register scenes and move the table.
  SceneInfo scene = info;
  UnloadScene();
  // The new handle must be set before building, because CreateObject stamps each object with
  // activeScene_.
  activeScene_ = nextSceneHandle_++;
  activeBuildIndex_ = scene.buildIndex;
  activeSceneName_ = scene.name;
  {
    // Holds back Awake until the builder has made every object, so an Awake can find objects built
    // after its own. The scope closes before the hooks, which therefore see awakened components.
    Construction batch;
    if (scene.build) scene.build();
  }
  for (auto& hook : sceneLoadedHooks_) hook();
  return true;
}

// Frames -----------------------------------------------------------------------

void Run::AddPhaseHook(const HookSlot& slot, std::function<void()> fn) {
  const auto p = static_cast<std::size_t>(slot.phase);
  // RunHooks is walking this list, and inserting or sorting would move the hook being executed.
  // The new one joins after the pass.
  if (runningPhase_ == static_cast<int>(p)) {
    pendingHooks_[p].push_back(Hook{slot, std::move(fn)});
    return;
  }
  auto& list = hooks_[p];
  // A hook that matches no entry of kHookOrder keeps this index, one past the known ones, and
  // shares it with other such hooks.
  std::size_t profileIndex = kHookOrder.size();
  for (std::size_t i = 0; i < kHookOrder.size(); ++i)
    if (kHookOrder[i].phase == slot.phase && kHookOrder[i].order == slot.order) profileIndex = i;
  list.push_back(Hook{slot, std::move(fn), profileIndex});
  // The stable sort keeps hooks of equal order in the sequence they were added.
  std::stable_sort(list.begin(), list.end(),
                   [](const Hook& a, const Hook& b) { return a.slot.order < b.slot.order; });
}

void Run::RunHooks(Phase phase) {
  const auto p = static_cast<std::size_t>(phase);
  auto& list = hooks_[p];
  runningPhase_ = static_cast<int>(p);
  auto mark = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (hookObserver_) hookObserver_(list[i].slot);
    list[i].fn();
    const auto now = std::chrono::steady_clock::now();
    // Added rather than assigned, since several hooks can share one index. The span starts at the
    // previous hook's end and so includes the observer call.
    working_.hookMicros[list[i].profileIndex] += std::chrono::duration<double, std::micro>(now - mark).count();
    mark = now;
  }
  // Must be reset before the waiting hooks are added, or AddPhaseHook would park them again.
  runningPhase_ = -1;
  if (!pendingHooks_[p].empty()) {
    auto pending = std::move(pendingHooks_[p]);
    pendingHooks_[p].clear();
    for (auto& h : pending) AddPhaseHook(h.slot, std::move(h.fn));
  }
}

void Run::LeaveUpdateList(Component* c) {
  if (!c->inUpdateList_) return;
  c->inUpdateList_ = false;
  // A component that leaves between Awake and Start will never be started, so it is taken off the
  // count here.
  if (c->awoken_ && !c->started_) --awakeNotStarted_;
  // Nulled instead of erased because a pass may be walking this list by index.
  updateLists_[c->order_][c->updateSlot_] = nullptr;
  updateListsDirty_ = true;
}

void Run::StartPhase() {
  if (awakeNotStarted_ == 0) return;
  // Execution order first, then creation order. Components added by a Start
  // join the lists and start in this same pass when they come after it.
  for (auto& [order, list] : updateLists_) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      // Disabled components stay in the count, so the walk repeats each frame until they start or
      // leave.
      if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      --awakeNotStarted_;
      c->Start();
    }
  }
}

void Run::UpdatePhase(bool late) {
  if (!profiledTypes_.empty()) {
    TimedUpdatePhase(late);
    return;
  }
  for (auto& [order, list] : updateLists_) {
    const std::size_t count = list.size();  // added during the pass wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      // Tested for each call, so a component disabled or destroyed earlier in the pass is skipped.
      // One that was added during Update in frame 5 starts and gets its first Update in frame 6.
      if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
      if (late) {
        c->LateUpdate();
      } else {
        c->Update();
      }
    }
  }
}

void Run::ProfileUpdatesOf(const std::vector<std::size_t>& typeSlots) {
  profiledTypes_.clear();
  std::size_t size = 0;
  // The table is indexed by type slot: slots 2 and 5 give six entries, with those two true. An
  // empty list switches back to the untimed pass.
  for (std::size_t slot : typeSlots) size = std::max(size, slot + 1);
  profiledTypes_.assign(size, false);
  for (std::size_t slot : typeSlots) profiledTypes_[slot] = true;
  working_.updateMicrosByType.assign(size, 0.0);
}

// The same pass, timing the calls of the profiled types by type.
void Run::TimedUpdatePhase(bool late) {
  using Clock = std::chrono::steady_clock;
  auto& byType = working_.updateMicrosByType;
  for (auto& [order, list] : updateLists_) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
      const std::size_t slot = c->typeSlot_;
      // Slots beyond the table belong to types nobody asked to profile.
      const bool timed = slot < profiledTypes_.size() && profiledTypes_[slot];
      const auto begin = timed ? Clock::now() : Clock::time_point{};
      if (late) {
        c->LateUpdate();
      } else {
        c->Update();
      }
      if (timed) byType[slot] += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    }
  }
}

void Run::CompactUpdateLists() {
  if (!updateListsDirty_) return;
  updateListsDirty_ = false;
  for (auto& [order, list] : updateLists_) {
    // Keeps creation order, which the passes rely on. Entries shift, so this may run only when no
    // pass is walking the lists.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->updateSlot_ = i;
  }
}

void Run::Frame(float unscaledDelta) {
  using Clock = std::chrono::steady_clock;
  inFrame_ = true;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += static_cast<double>(unscaledDelta);
  // Only game time is scaled: a delta of 0.02 at scale 0.5 adds 0.01 to time and 0.02 to
  // unscaledTime.
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += static_cast<double>(time_.deltaTime);

  working_.hookMicros.fill(0.0);
  std::fill(working_.updateMicrosByType.begin(), working_.updateMicrosByType.end(), 0.0);
  auto mark = Clock::now();
  auto lap = [&](Phase p) {
    auto now = Clock::now();
    working_.micros[static_cast<std::size_t>(p)] = std::chrono::duration<double, std::micro>(now - mark).count();
    mark = now;
  };

  RunHooks(Phase::Input);
  lap(Phase::Input);
  RunHooks(Phase::Physics);
  lap(Phase::Physics);
  StartPhase();
  lap(Phase::Start);
  UpdatePhase(false);
  lap(Phase::Update);
  // Runs after Update with this frame's number, so a routine started during Update is not resumed
  // until the next frame.
  routines_.Step(time_.time, time_.unscaledTime, time_.frameCount);
  invokes_.Step(time_.time, time_.frameCount);
  lap(Phase::Routines);
  RunHooks(Phase::Animation);
  lap(Phase::Animation);
  UpdatePhase(true);
  lap(Phase::LateUpdate);
  RunHooks(Phase::Render);
  lap(Phase::Render);
  ProcessDestroyQueue();
  // Follows destruction, which leaves the null entries. Those left by a scene load below wait for
  // the next frame's end; the passes skip them.
  CompactUpdateLists();
  if (const SceneInfo* load = pendingLoad_) {
    // Cleared before loading so that a request made while the new scene is built survives for the
    // next frame.
    pendingLoad_ = nullptr;
    LoadScene(*load);
  }
  lap(Phase::EndOfFrame);
  // Published only when complete, so code reading the profile during a frame sees the figures of
  // the last full one.
  profile_.micros = working_.micros;
  profile_.hookMicros = working_.hookMicros;
  if (profile_.updateMicrosByType.size() != working_.updateMicrosByType.size())
    profile_.updateMicrosByType.resize(working_.updateMicrosByType.size());
  std::copy(working_.updateMicrosByType.begin(), working_.updateMicrosByType.end(),
            profile_.updateMicrosByType.begin());
  inFrame_ = false;
}

void Run::Quit() {
  quitRequested_ = true;
  // The quit callbacks run once, although the destructor calls Quit again.
  if (quitHooksRan_) return;
  quitHooksRan_ = true;
  for (GameObject* o : AllObjects())
    for (auto& c : o->components_)
      if (c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

void Run::SetApplicationPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  for (GameObject* o : AllObjects())
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ && !c->destroyed_ && o->activeInHierarchy_) c->OnApplicationPause(paused);
    }
}

}  // namespace engine
