/*
 * Plays a shared controller asset on one object, as a state index, a normalised time and one bool
 * per parameter. While enabled, the animator is on the animation phase's list, which calls Step. A
 * step does one thing: a requested Play, entry to the default state, a transition, or a plain
 * update. Callbacks may swap the asset or disable the animator, so both are checked after each
 * callback, and the step stops there.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_phase.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/time.h"

namespace engine {

namespace {

std::string ObjectName(const Component& c) { return c.gameObject() ? c.gameObject()->name() : std::string("?"); }

}  // namespace

// registered_ keeps the animator on the phase's list at most once; Remove clears only the first
// match.
void Animator::OnEnable() {
  if (registered_) return;
  registered_ = true;
  AnimationPhase::Get().Add(this);
}

void Animator::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  AnimationPhase::Get().Remove(this);
}

void Animator::setRuntimeController(std::shared_ptr<AnimatorController> controller) {
  if (controller == controller_) return;
  controller_ = std::move(controller);
  ++generation_;
  current_ = -1;
  time_ = 0;
  // State indices belong to one asset, so a Play made before the swap is dropped with the old
  // state.
  pending_ = -1;
  params_.clear();
  if (controller_)
    for (const auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
}

void Animator::SetBool(std::string_view name, bool value) {
  const int p = controller_ ? controller_->FindParameter(name) : -1;
  if (p < 0) {
    if (warned_.insert(std::string(name)).second)
      Log::Warning("Animator on \"" + ObjectName(*this) + "\": parameter \"" + std::string(name) +
                   "\" does not exist");
    return;
  }
  params_[static_cast<std::size_t>(p)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int p = controller_ ? controller_->FindParameter(name) : -1;
  return p >= 0 && params_[static_cast<std::size_t>(p)];
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warning("Animator on \"" + ObjectName(*this) + "\": no state \"" + std::string(stateName) + "\" in " +
                 (controller_ ? "\"" + controller_->name() + "\"" : std::string("an empty controller")));
    return;
  }
  pending_ = s;
  pendingTime_ = normalizedTime;
}

bool Animator::HasState(std::string_view stateName) const {
  return controller_ && controller_->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
  AnimatorStateInfo info;
  if (!controller_ || state < 0) return info;
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
  info.name = s.name;
  info.normalizedTime = time;
  info.length = s.length;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const { return InfoOf(current_, time_); }

std::string_view Animator::currentStateName() const { return InfoOf(current_, time_).name; }

// The counter, unlike a pointer comparison, also catches a callback that swaps the asset away and
// back.
bool Animator::StillRunning(std::uint64_t generation) const {
  return generation == generation_ && isActiveAndEnabled();
}

bool Animator::Notify(int which, int state, std::uint64_t generation) {
  // Runs every frame for the current state, so the list is not copied: the
  // asset is held (a callback may swap it), and the state and its behaviours
  // are read afresh by index, as a callback may add to either. Behaviours added
  // during this call wait for the next one.
  auto asset = controller_;
  const std::size_t count = asset->states()[static_cast<std::size_t>(state)].behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& list = asset->states()[static_cast<std::size_t>(state)].behaviours;
    if (i >= list.size()) break;
    // Holds its own reference, as the callback may make the list reallocate.
    const std::shared_ptr<StateBehaviour> b = list[i];
    const AnimatorStateInfo info = InfoOf(state, time_);
    switch (which) {
      case 0: b->OnStateEnter(*this, info, 0); break;
      case 1: b->OnStateUpdate(*this, info, 0); break;
      default: b->OnStateExit(*this, info, 0); break;
    }
    if (!StillRunning(generation)) return false;
  }
  return true;
}

// State and time are set before the callbacks, so OnStateEnter sees the new state as current.
void Animator::Enter(int state, float time, std::uint64_t generation) {
  current_ = state;
  time_ = time;
  Notify(0, state, generation);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const int p = controller_->FindParameter(c.parameter);
    if (p < 0 || params_[static_cast<std::size_t>(p)] != c.value) return false;
  }
  return true;
}

// Any-state transitions are tried first, then the current state's own, both in asset order; the
// first match wins.
int Animator::FindTransition(float previous, float now) const {
  const auto& all = controller_->transitions();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& t = all[i];
    if (t.from != AnimatorTransition::kAnyState) continue;
    // Without this, a condition that stays true would re-enter the state on every step.
    if (t.to == current_ && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) return static_cast<int>(i);
  }
  const AnimatorState& state = controller_->states()[static_cast<std::size_t>(current_)];
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& t = all[i];
    if (t.from != current_) continue;
    if (t.exitTime) {
      const float e = *t.exitTime;
      bool due;
      // With e = 0.75, a step from 1.5 to 2 is due: floor(1.25) = 1 exceeds floor(0.75) = 0. The
      // first test adds the step that starts exactly on e. If the conditions fail on a due step,
      // the transition waits for the next loop.
      if (state.loop && e < 1) {
        // Each loop passes the exit point once.
        due = (previous <= e && now >= e) || std::floor(now - e) > std::floor(previous - e);
      } else {
        // Stays due once passed, so conditions met later still fire it.
        due = now >= e;
      }
      if (!due) continue;
    }
    if (ConditionsHold(t)) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Step(float deltaTime) {
  if (!controller_ || !isActiveAndEnabled()) return;
  auto keep = controller_;  // the asset outlives this step even if a callback drops it
  const std::uint64_t generation = generation_;

  if (pending_ >= 0) {
    const int target = pending_;
    const float at = pendingTime_;
    // Cleared before the callbacks, so a Play made inside one is kept for the next step.
    pending_ = -1;
    if (current_ >= 0 && !Notify(2, current_, generation)) return;
    Enter(target, at, generation);
    return;
  }
  if (current_ < 0) {
    if (controller_->defaultState() < 0) return;
    Enter(controller_->defaultState(), 0, generation);
    return;
  }

  const AnimatorState& state = controller_->states()[static_cast<std::size_t>(current_)];
  const float previous = time_;
  // A 2 s state at speed 1 gains 0.25 in a 0.5 s step. Time is not wrapped: 2.25 is a quarter into
  // the third loop. A state without length gains 1, a whole pass, per step.
  time_ += state.length > 0 ? deltaTime * state.speed / state.length : 1.0f;

  const int t = FindTransition(previous, time_);
  if (t >= 0) {
    const int to = controller_->transitions()[static_cast<std::size_t>(t)].to;
    if (!Notify(2, current_, generation)) return;
    Enter(to, 0, generation);
    return;
  }
  Notify(1, current_, generation);
}

}  // namespace engine
