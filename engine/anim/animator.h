#pragma once
// Animator: runs an animation controller asset on a scene object. It keeps the
// current state, that state's normalised time and the bool parameter values,
// and is stepped once a frame in scaled game time from the Animation phase
// (after routines and delayed calls, before cutscene directors and navigation).
//
// - A disabled animator (or one on an inactive object) does nothing: no time,
//   no transitions, no behaviour callbacks. It keeps its state, time and
//   parameters and goes on from there when enabled again.
// - While the time scale is 0 animators stand still in the same way.
// - Swapping the controller asset drops the current state without callbacks and
//   resets the parameters to the new asset's defaults; the next step enters the
//   new asset's default state (or the state named by a Play made since).
// - Play(name) takes effect at the next step: OnStateExit of the current state,
//   then OnStateEnter of the named one, whatever the transitions say.
// - Parameter or state names the asset lacks are logged (a parameter once per
//   name and animator) and otherwise ignored.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"

namespace engine {

class Animator : public Component {
 public:
  /// The controller asset being run (shared, may be null).
  const std::shared_ptr<AnimatorController>& runtimeController() const { return controller_; }
  void setRuntimeController(std::shared_ptr<AnimatorController> controller);

  void SetBool(std::string_view name, bool value);
  /// False for a parameter the asset lacks.
  bool GetBool(std::string_view name) const;

  /// Enters `stateName` at the next step, at `normalizedTime` (default 0).
  void Play(std::string_view stateName, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const;

  /// The current state; `name` is empty before the first step or without an asset.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
  std::string_view currentStateName() const;
  float normalizedTime() const { return time_; }
  bool IsInState(std::string_view stateName) const { return !stateName.empty() && currentStateName() == stateName; }

  /// One step of `deltaTime` seconds; the engine calls it each frame. Public for tools.
  void Step(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimatorStateInfo InfoOf(int state, float time) const;
  bool StillRunning(std::uint64_t generation) const;
  /// Calls `which` (0 enter, 1 update, 2 exit) on the state's behaviours; false
  /// when a callback swapped the asset or disabled this animator.
  bool Notify(int which, int state, std::uint64_t generation);
  int FindTransition(float previous, float now) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Enter(int state, float time, std::uint64_t generation);

  std::shared_ptr<AnimatorController> controller_;
  std::uint64_t generation_ = 0;  // bumped by every asset swap
  std::vector<bool> params_;
  int current_ = -1;
  float time_ = 0;
  int pending_ = -1;
  float pendingTime_ = 0;
  bool registered_ = false;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
