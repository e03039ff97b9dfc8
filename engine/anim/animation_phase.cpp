#include "engine/anim/animation_phase.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"
#include "engine/core/run.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Removal during a step leaves a hole; the holes go after the step.
template <class T>
void Hole(std::vector<T*>& list, T* item, bool& dirty) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) *it = nullptr;
  dirty = true;
}
template <class T>
void Compact(std::vector<T*>& list, bool& dirty) {
  if (!dirty) return;
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  dirty = false;
}
}  // namespace

AnimationPhase::AnimationPhase() {
  Run& run = Run::Current();
  run.AddPhaseHook(hook_order::kAnimators, [this] { StepAnimators(); });
  run.AddPhaseHook(hook_order::kDirectors, [this] { StepDirectors(); });
}

AnimationPhase& AnimationPhase::Get() { return Run::Current().State<AnimationPhase>(); }

void AnimationPhase::Remove(Animator* a) { Hole(animators_, a, animatorsDirty_); }
void AnimationPhase::Remove(PlayableDirector* d) { Hole(directors_, d, directorsDirty_); }

// Both stand still while the time scale is 0. Those enabled during a step wait
// for the next frame.
void AnimationPhase::StepAnimators() {
  const float dt = Time::deltaTime();
  if (dt > 0) {
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (Animator* a = animators_[i]) a->Step(dt);
  }
  Compact(animators_, animatorsDirty_);
}

void AnimationPhase::StepDirectors() {
  const double dt = Time::deltaTime();
  if (dt > 0) {
    const std::size_t count = directors_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (PlayableDirector* d = directors_[i]) d->Step(dt);
  }
  Compact(directors_, directorsDirty_);
}

}  // namespace engine
