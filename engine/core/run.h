#pragma once
// One application run: every scene object, the scenes, time, the log, the
// preferences, routines and delayed calls, and the run-wide state of the game.
//
// Exactly one Run exists at a time; it is reached through Run::Current(). A test
// makes a fresh Run and so starts from a clean slate without reset code.
//
// Frame order (Frame):
//   1 Input hooks        platform events, pointer and keys, UI dispatch, HTTP
//   2 Physics hooks      fixed steps that fell due, trigger callbacks
//   3 Start              components that have not started, in execution order
//   4 Update             enabled components, in execution order
//   5 Routines, delayed calls that fell due
//   6 Animation hooks    animators, cutscene directors, navigation agents
//   7 LateUpdate, then Render hooks
//   8 End of frame       destroy what was marked; perform a requested scene load
// The order of the hooks within each hook phase, and why, is in hook_order.h.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/hook_order.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/phase.h"
#include "engine/core/preferences.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_slot.h"

namespace engine {

struct RunSettings {
  /// Preferences file; ":memory:" keeps them in memory (the default for tests);
  /// "" is the default place of Preferences::DefaultLocation.
  std::string prefsPath = ":memory:";
  /// Log lines also go to standard output.
  bool logToStdout = false;
  /// Further log sinks, attached before anything is logged.
  std::vector<std::shared_ptr<LogSink>> sinks;
  /// Seed of the run's random numbers.
  std::uint32_t seed = 20261222;
  /// No window, no audio device (the headless host).
  bool headless = true;
};

/// Time spent in the last whole frame, in microseconds: per phase, per hook
/// slot and, when asked for (Run::ProfileUpdatesOf), per component type.
/// Published when the frame ends, so it always holds one complete frame.
struct FrameProfile {
  std::array<double, static_cast<std::size_t>(Phase::Count)> micros{};
  /// Per slot of kHookOrder; the last entry sums hooks at slots the table does not hold.
  std::array<double, kHookOrder.size() + 1> hookMicros{};
  /// Update and LateUpdate time by TypeSlot of the component's exact type, for
  /// the types Run::ProfileUpdatesOf names (zero for the others).
  std::vector<double> updateMicrosByType;

  /// Sum of the phases: the whole frame.
  double TotalMicros() const {
    double total = 0;
    for (double m : micros) total += m;
    return total;
  }
};

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  std::function<void()> build;  ///< creates the scene's objects (inside a construction batch)
};

class Run {
 public:
  static constexpr int kDontDestroyOnLoad = -1;

  explicit Run(RunSettings settings = {});
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  static Run& Current();
  static Run* CurrentOrNull();

  const RunSettings& Settings() const { return settings_; }
  Log& GetLog() { return log_; }
  TimeState& GetTime() { return time_; }
  Preferences& Prefs() { return *prefs_; }
  RoutineScheduler& Routines() { return routines_; }
  InvokeScheduler& Invokes() { return invokes_; }
  std::mt19937& Random() { return rng_; }
  const FrameProfile& Profile() const { return profile_; }
  /// Times the Update and LateUpdate of components of these types (TypeSlot of
  /// the exact type) into the profile, for benchmarks and tools; empty, the
  /// default, times none and costs nothing.
  void ProfileUpdatesOf(const std::vector<std::size_t>& typeSlots);

  /// Run-wide state of type T, made on first use and kept until the run ends.
  /// This is where "class-wide for the application run" values live.
  template <class T>
  T& State() {
    const std::size_t slot = TypeSlot<T>();
    if (slot < state_.size() && state_[slot]) return *static_cast<T*>(state_[slot].get());
    // Made before the table is touched: T's constructor may ask for other state
    // and grow the table, which would leave a reference into it dangling.
    std::shared_ptr<void> made = std::shared_ptr<T>(new T());
    if (slot >= state_.size()) state_.resize(slot + 1);
    state_[slot] = std::move(made);
    stateOrder_.push_back(slot);
    return *static_cast<T*>(state_[slot].get());
  }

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
  /// The same into `out` (cleared first), which keeps its capacity: a caller
  /// that asks every frame allocates nothing once the list has grown.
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
      if (!o->destroying_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Tags ---------------------------------------------------------------------
  void AddTag(std::string tag) { tags_.insert(std::move(tag)); }
  bool HasTag(std::string_view tag) const { return tags_.count(std::string(tag)) > 0; }

  // Scenes -------------------------------------------------------------------
  void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
  const SceneInfo* FindScene(int buildIndex) const;
  const SceneInfo* FindScene(std::string_view name) const;
  /// Loads a scene at once (outside a frame: the run's first scene, tests).
  bool LoadSceneNow(int buildIndex);
  bool LoadSceneNow(std::string_view name);
  /// Requests a load at the end of the current frame; false for an unknown scene.
  bool RequestSceneLoad(int buildIndex);
  bool RequestSceneLoad(std::string_view name);
  int ActiveSceneBuildIndex() const { return activeBuildIndex_; }
  const std::string& ActiveSceneName() const { return activeSceneName_; }
  /// Handle of the active scene (changes with every load).
  int ActiveSceneHandle() const { return activeScene_; }
  /// Called after every scene has been built (navigation bakes here).
  void OnSceneLoaded(std::function<void()> fn) { sceneLoadedHooks_.push_back(std::move(fn)); }

  // Frames -------------------------------------------------------------------
  /// Registers work at `slot` (one of hook_order.h) of a hook phase (Input,
  /// Physics, Animation, Render). Lower orders run first within the phase; equal
  /// orders in the order they were added. A hook added while its own phase is
  /// running takes part from the next time that phase runs.
  void AddPhaseHook(const HookSlot& slot, std::function<void()> fn);
  /// Called with the slot of every hook just before it runs (empty: none), so a
  /// test or a tool can see the order the frame really runs them in.
  void SetHookObserver(std::function<void(const HookSlot&)> observer) { hookObserver_ = std::move(observer); }
  /// Runs one frame of `unscaledDelta` seconds.
  void Frame(float unscaledDelta);
  bool InFrame() const { return inFrame_; }

  /// Ends the run: OnApplicationQuit for every component; the host stops after
  /// the frame.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  /// Passes the application's pause state (focus lost, minimised) to components.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return appPaused_; }

  // Construction batches (see Construction) ------------------------------------
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool Constructing() const { return constructionDepth_ > 0; }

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
  void UnloadScene();
  bool LoadScene(const SceneInfo& info);
  void RunHooks(Phase phase);
  void StartPhase();
  void UpdatePhase(bool late);
  void TimedUpdatePhase(bool late);
  void CompactUpdateLists();
  void LeaveUpdateList(Component* c);

  RunSettings settings_;
  Log log_;
  TimeState time_;
  std::unique_ptr<Preferences> prefs_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  std::mt19937 rng_;
  FrameProfile profile_;  // the last complete frame
  FrameProfile working_;  // the frame under way
  std::vector<bool> profiledTypes_;  // by TypeSlot; empty: none

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextSequence_ = 1;
  std::vector<std::vector<Component*>> activeIndex_;  // by TypeSlot of the exact type
  std::map<int, std::vector<Component*>> updateLists_;  // by execution order
  bool updateListsDirty_ = false;
  std::size_t awakeNotStarted_ = 0;  // the start phase has nothing to do while 0
  std::vector<WeakRef<GameObject>> destroyQueue_;
  std::vector<WeakRef<Component>> destroyComponentQueue_;
  int constructionDepth_ = 0;
  std::vector<WeakRef<Component>> pendingAwake_;

  std::unordered_set<std::string> tags_;
  std::vector<SceneInfo> scenes_;
  int activeScene_ = 0;
  int nextSceneHandle_ = 1;
  int activeBuildIndex_ = -1;
  std::string activeSceneName_;
  const SceneInfo* pendingLoad_ = nullptr;
  std::vector<std::function<void()>> sceneLoadedHooks_;

  struct Hook {
    HookSlot slot;
    std::function<void()> fn;
    std::size_t profileIndex = kHookOrder.size();  // into FrameProfile::hookMicros
  };
  std::array<std::vector<Hook>, static_cast<std::size_t>(Phase::Count)> hooks_;
  std::function<void(const HookSlot&)> hookObserver_;
  // Hooks added while their own phase runs wait here until it has finished, so
  // the list being walked never moves under the running hook.
  std::array<std::vector<Hook>, static_cast<std::size_t>(Phase::Count)> pendingHooks_;
  int runningPhase_ = -1;

  std::vector<std::shared_ptr<void>> state_;  // by TypeSlot
  std::vector<std::size_t> stateOrder_;       // slots in order of creation
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitHooksRan_ = false;
  bool appPaused_ = false;
  Run* previous_ = nullptr;
};

/// Defers Awake and OnEnable of components added while it lives, until the
/// outermost batch ends; then they run in creation order. Scene builders and
/// prefabs set a component's editor settings after adding it, so its Awake must
/// see them, as a scene loaded from a file would.
class Construction {
 public:
  Construction() : run_(Run::Current()) { run_.BeginConstruction(); }
  ~Construction() { run_.EndConstruction(); }
  Construction(const Construction&) = delete;
  Construction& operator=(const Construction&) = delete;

 private:
  Run& run_;
};

// Class-wide shortcuts on the current run, in the style of the engine API.
inline void Destroy(GameObject* object) { Run::Current().Destroy(object); }
inline void Destroy(Component* component) { Run::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Run::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType() {
  return Run::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return Run::Current().FindObjectsOfType<T>();
}

}  // namespace engine
