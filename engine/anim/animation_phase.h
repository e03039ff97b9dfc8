#pragma once
// The run's list of enabled animators and cutscene directors, stepped from the
// Animation phase (at hook_order::kAnimators and hook_order::kDirectors).
// Internal to engine/anim.
//
// Both steps are registered together when the first animator or director is
// enabled, so one made by the other's step (a cutscene showing an object with an
// animator) never adds a hook to the phase while it runs.

#include <vector>

namespace engine {

class Animator;
class PlayableDirector;

class AnimationPhase {
 public:
  AnimationPhase();
  static AnimationPhase& Get();

  void Add(Animator* a) { animators_.push_back(a); }
  void Remove(Animator* a);
  void Add(PlayableDirector* d) { directors_.push_back(d); }
  void Remove(PlayableDirector* d);

 private:
  void StepAnimators();
  void StepDirectors();

  std::vector<Animator*> animators_;
  std::vector<PlayableDirector*> directors_;
  bool animatorsDirty_ = false;
  bool directorsDirty_ = false;
};

}  // namespace engine
