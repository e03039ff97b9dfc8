#pragma once
// Animation controller asset: states (clip length, looping, behaviours), bool
// parameters with defaults, and transitions between states. Shared data, held
// by std::shared_ptr: several animators may run one asset; each keeps its own
// current state, time and parameter values.
//
//   auto c = std::make_shared<engine::AnimatorController>("Player");
//   c->AddParameter("Move");
//   c->AddState("Idle", 1.0f, true);
//   c->AddState("Walk", 0.8f, true);
//   c->AddTransition("Idle", "Walk", {{"Move", true}});
//   c->AddTransition("Walk", "Idle", {{"Move", false}});
//   c->AddBehaviour("Walk", std::make_shared<Footsteps>());
//
// Building it with an unknown state name or a duplicate name is bad data: the
// call logs one line naming the controller and the name, and changes nothing.
// Transitions are instant (no blending); the first state added is the default
// state unless SetDefaultState names another.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/state_behaviour.h"

namespace engine {

/// Holds when the animator's bool `parameter` equals `value`.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

struct AnimatorState {
  std::string name;
  float length = 1;   ///< seconds of the clip; <= 0 counts as a clip that ends at once
  bool loop = false;
  float speed = 1;    ///< play rate; normalised time grows by speed * dt / length
  std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< source state index, or kAnyState
  int to = 0;            ///< destination state index
  std::vector<AnimatorCondition> conditions;  ///< all must hold
  /// When set, the transition may fire only once the source state's normalised
  /// time has reached this value. For a looping state and a value below 1 it may
  /// fire each time a loop passes the value (as the fraction of the loop).
  std::optional<float> exitTime;
  /// Any-state transitions only: may it fire while already in `to`? (restarts it)
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  /// Adds a state; returns its index, or -1 (logged) for a duplicate name.
  int AddState(const std::string& name, float length, bool loop, float speed = 1);
  /// Adds a bool parameter with its default; a duplicate is logged and ignored.
  void AddParameter(const std::string& name, bool defaultValue = false);
  /// Transition between two named states; false (logged) for an unknown name.
  bool AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                     std::optional<float> exitTime = std::nullopt);
  /// Transition from any state, checked before the current state's own.
  bool AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                             bool canTransitionToSelf = false);
  /// Attaches a behaviour to a named state; false (logged) for an unknown name.
  bool AddBehaviour(std::string_view state, std::shared_ptr<StateBehaviour> behaviour);
  bool SetDefaultState(std::string_view state);

  /// Index of the named state, or -1.
  int FindState(std::string_view name) const;
  /// Index of the named parameter, or -1.
  int FindParameter(std::string_view name) const;
  int defaultState() const { return defaultState_; }

  const std::vector<AnimatorState>& states() const { return states_; }
  AnimatorState& state(int index) { return states_.at(static_cast<std::size_t>(index)); }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  struct Parameter {
    std::string name;
    bool defaultValue = false;
  };
  const std::vector<Parameter>& parameters() const { return parameters_; }

 private:
  void Complain(const std::string& what, std::string_view name) const;

  std::string name_;
  std::vector<AnimatorState> states_;
  std::vector<Parameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = -1;
};

}  // namespace engine
