#pragma once
// State behaviours: game code attached to the states of an animation controller
// asset. The animator calls them from its once-a-frame step (the Animation
// phase, after routines and before navigation).

#include <string_view>

namespace engine {

class Animator;

/// The running state's record, handed to behaviours by value.
struct AnimatorStateInfo {
  /// The state's name; points into the controller asset, valid while it lives.
  std::string_view name;
  /// 0 at state entry, 1 after one play-through of the clip, growing past 1 while
  /// the state keeps running (looping or not).
  float normalizedTime = 0;
  /// Seconds of the state's clip.
  float length = 0;
  bool loop = false;

  bool IsName(std::string_view n) const { return name == n; }
};

/// Base of every state behaviour. One instance stands on a state of a controller
/// asset and is shared by every animator that runs that asset (like the asset
/// itself), so per-character data belongs on the character, reached through the
/// animator passed in. `layerIndex` is always 0 (one layer).
///
/// Order within a frame, per animator: the state's time advances; then either a
/// transition fires (OnStateExit of the old state's behaviours, then
/// OnStateEnter of the new state's, with normalised time 0) or, when none fires,
/// OnStateUpdate of the current state's behaviours. A state is entered in one
/// step and first updated in the next.
class StateBehaviour {
 public:
  StateBehaviour() = default;
  virtual ~StateBehaviour() = default;
  StateBehaviour(const StateBehaviour&) = delete;
  StateBehaviour& operator=(const StateBehaviour&) = delete;

  virtual void OnStateEnter(Animator& /*animator*/, AnimatorStateInfo /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, AnimatorStateInfo /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, AnimatorStateInfo /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
