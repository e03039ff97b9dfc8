#pragma once
// One application run: the object world, the scenes, the frame, and the
// services every part reaches (time, the log, the preferences, routines,
// delayed calls, random numbers) with the run-wide state of the game.
//
// Exactly one Run exists at a time; it is reached through Run::Current(). A test
// makes a fresh Run and so starts from a clean slate without reset code.
//
// The three parts have their own headers: object_world.h (objects, components,
// their lifecycle and the per-type index), scene_table.h (registered scenes and
// loads) and frame_loop.h (the frame's phases, hooks and profile). Run forwards
// the calls the game makes most; anything else is asked of the part itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/object_world.h"
#include "engine/core/preferences.h"
#include "engine/core/routine.h"
#include "engine/core/scene_table.h"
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

class Run {
 public:
  static constexpr int kDontDestroyOnLoad = ObjectWorld::kDontDestroyOnLoad;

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

  ObjectWorld& World() { return world_; }
  SceneTable& Scenes() { return scenes_; }
  FrameLoop& Frames() { return frames_; }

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

  // The world's calls the game makes most -----------------------------------------
  void Destroy(GameObject* object) { world_.Destroy(object); }
  void Destroy(Component* component) { world_.Destroy(component); }
  void DestroyImmediate(GameObject* object) { world_.DestroyImmediate(object); }
  void DontDestroyOnLoad(GameObject* object) { world_.DontDestroyOnLoad(object); }
  std::size_t ObjectCount() const { return world_.ObjectCount(); }
  std::vector<GameObject*> AllObjects() const { return world_.AllObjects(); }
  template <class T>
  T* FindObjectOfType() {
    return world_.FindObjectOfType<T>();
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() {
    return world_.FindObjectsOfType<T>();
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) {
    world_.FindObjectsOfType<T>(out);
  }
  void AddTag(std::string tag) { world_.AddTag(std::move(tag)); }

  // The scenes' ---------------------------------------------------------------------
  void RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    scenes_.Register(buildIndex, std::move(name), std::move(build));
  }
  const SceneInfo* FindScene(int buildIndex) const { return scenes_.Find(buildIndex); }
  const SceneInfo* FindScene(std::string_view name) const { return scenes_.Find(name); }
  bool LoadSceneNow(int buildIndex) { return scenes_.LoadNow(buildIndex); }
  bool LoadSceneNow(std::string_view name) { return scenes_.LoadNow(name); }
  bool RequestSceneLoad(int buildIndex) { return scenes_.RequestLoad(buildIndex); }
  bool RequestSceneLoad(std::string_view name) { return scenes_.RequestLoad(name); }
  const std::string& ActiveSceneName() const { return scenes_.ActiveName(); }

  // The frame's ---------------------------------------------------------------------
  void AddPhaseHook(const HookSlot& slot, std::function<void()> fn) { frames_.AddPhaseHook(slot, std::move(fn)); }
  void Frame(float unscaledDelta) { frames_.Frame(unscaledDelta); }
  const FrameProfile& Profile() const { return frames_.Profile(); }

  /// Ends the run: OnApplicationQuit for every component; the host stops after
  /// the frame.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  /// Passes the application's pause state (focus lost, minimised) to components.
  void SetApplicationPaused(bool paused);

 private:
  RunSettings settings_;
  Log log_;
  TimeState time_;
  std::unique_ptr<Preferences> prefs_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  std::mt19937 rng_;
  ObjectWorld world_;
  SceneTable scenes_;
  FrameLoop frames_;

  std::vector<std::shared_ptr<void>> state_;  // by TypeSlot
  std::vector<std::size_t> stateOrder_;       // slots in order of creation
  bool quitRequested_ = false;
  bool quitHooksRan_ = false;
  bool appPaused_ = false;
  Run* previous_ = nullptr;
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
