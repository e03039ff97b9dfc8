/*
 * Builds the asset that animators run: states, bool parameters, transitions and behaviours, added
 * by name and linked by index. States and parameters must be added before the transitions and
 * behaviours that name them. New entries go at the end of their lists, so indices already stored
 * in transitions keep their meaning. A call that names something unknown or duplicate logs an
 * error and leaves the asset as it was.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

void AnimatorController::Complain(const std::string& what, std::string_view name) const {
  Log::Error("Animator controller \"" + name_ + "\": " + what + " \"" + std::string(name) + "\"");
}

// Returns the new state's index, or -1 for a duplicate name. The first state added becomes the
// default until SetDefaultState picks another.
int AnimatorController::AddState(const std::string& name, float length, bool loop, float speed) {
  if (FindState(name) >= 0) {
    Complain("duplicate state", name);
    return -1;
  }
  states_.push_back(AnimatorState{name, length, loop, speed, {}});
  const int index = static_cast<int>(states_.size()) - 1;
  if (defaultState_ < 0) defaultState_ = index;
  return index;
}

void AnimatorController::AddParameter(const std::string& name, bool defaultValue) {
  if (FindParameter(name) >= 0) {
    Complain("duplicate parameter", name);
    return;
  }
  parameters_.push_back(Parameter{name, defaultValue});
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, std::optional<float> exitTime) {
  // Every name is checked before anything is stored. If both states are unknown, the log names
  // only `from`.
  const int a = FindState(from);
  const int b = FindState(to);
  if (a < 0 || b < 0) {
    Complain("transition names an unknown state", a < 0 ? from : to);
    return false;
  }
  for (const auto& c : conditions)
    if (FindParameter(c.parameter) < 0) {
      Complain("transition condition names an unknown parameter", c.parameter);
      return false;
    }
  // The last value matters only for any-state transitions, so a state may still have a transition
  // to itself here.
  transitions_.push_back(AnimatorTransition{a, b, std::move(conditions), exitTime, false});
  return true;
}

bool AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                               bool canTransitionToSelf) {
  const int b = FindState(to);
  if (b < 0) {
    Complain("transition names an unknown state", to);
    return false;
  }
  for (const auto& c : conditions)
    if (FindParameter(c.parameter) < 0) {
      Complain("transition condition names an unknown parameter", c.parameter);
      return false;
    }
  transitions_.push_back(
      AnimatorTransition{AnimatorTransition::kAnyState, b, std::move(conditions), std::nullopt, canTransitionToSelf});
  return true;
}

bool AnimatorController::AddBehaviour(std::string_view state, std::shared_ptr<StateBehaviour> behaviour) {
  const int s = FindState(state);
  // A null behaviour is refused here because Animator::Notify calls each entry without a check.
  if (s < 0 || !behaviour) {
    Complain(s < 0 ? "behaviour for an unknown state" : "empty behaviour for state", state);
    return false;
  }
  states_[static_cast<std::size_t>(s)].behaviours.push_back(std::move(behaviour));
  return true;
}

bool AnimatorController::SetDefaultState(std::string_view state) {
  const int s = FindState(state);
  if (s < 0) {
    Complain("default is an unknown state", state);
    return false;
  }
  defaultState_ = s;
  return true;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The index also picks the value in each animator's params_, which is filled in this order.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
