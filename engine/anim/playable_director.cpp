/*
 * Advances a timeline and drives the bound objects from it: Step moves the clock, Apply writes the
 * tracks' values for the new time, then FireSignal runs the operations of the markers reached.
 * OnEnable and OnDisable add the director to the Animation phase and take it out. Play copies
 * asset_ into playing_, which the running play reads until StopInternal releases it. Bound
 * operations may stop or restart the play, so loops that call them compare playGeneration_
 * afterwards to learn whether their play is still the current one.
 */
#include "engine/anim/playable_director.h"

#include <algorithm>

#include "engine/anim/animation_phase.h"

namespace engine {

namespace {

// Objects that a scene unload is tearing down are left alone.
bool Usable(GameObject* o) { return o && !o->IsDestroying(); }

}  // namespace

void PlayableDirector::Start() {
  // A play begun by other code before Start is left running instead of being restarted at 0.
  if (playOnAwake && asset_ && state_ == PlayState::Stopped) Play();
}

void PlayableDirector::OnEnable() {
  if (registered_) return;
  registered_ = true;
  AnimationPhase::Get().Add(this);
}

void PlayableDirector::OnDisable() {
  if (registered_) {
    registered_ = false;
    AnimationPhase::Get().Remove(this);
  }
  // While the object is being destroyed the tracks are still wound up, but stopped is not raised.
  if (state_ != PlayState::Stopped) StopInternal(!gameObject()->IsDestroying());
}

void PlayableDirector::setPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  if (asset == asset_) return;
  if (state_ != PlayState::Stopped) StopInternal(true);
  asset_ = std::move(asset);
}

void PlayableDirector::SetBinding(std::string_view track, GameObject* object) {
  bindings_[std::string(track)] = WeakRef<GameObject>(object);
}

GameObject* PlayableDirector::GetBinding(std::string_view track) const { return Bound(std::string(track)); }

GameObject* PlayableDirector::Bound(const std::string& track) const {
  auto it = bindings_.find(track);
  return it == bindings_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::BindSignal(std::string_view signal, std::function<void()> fn) {
  signals_.push_back(SignalBinding{std::string(signal), false, {}, std::move(fn)});
}

void PlayableDirector::AddSignal(std::string_view signal, Component* target, std::function<void()> fn) {
  signals_.push_back(SignalBinding{std::string(signal), true, WeakRef<Component>(target), std::move(fn)});
}

void PlayableDirector::Play() {
  if (state_ != PlayState::Stopped) StopInternal(true);
  if (!asset_) return;
  ++playGeneration_;
  playing_ = asset_;
  state_ = PlayState::Playing;
  time_ = 0;
  nextMarker_ = 0;
  // Recorded before Apply(0), which may already switch objects; Revert would otherwise restore the
  // track's own value. An unbound track stores false, to keep the indices in step with
  // activations().
  activeBefore_.clear();
  for (const auto& track : playing_->activations()) {
    GameObject* o = Bound(track.name);
    activeBefore_.push_back(o ? o->activeSelf() : false);
  }
  Apply(0);
  played.Invoke(*this);
}

void PlayableDirector::Stop() {
  if (state_ != PlayState::Stopped) StopInternal(true);
}

void PlayableDirector::Pause() {
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
  if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::StopInternal(bool raise) {
  // Bumped before SetActive or stopped can run other code, so a marker loop further up the stack
  // sees that its play is over.
  ++playGeneration_;
  auto asset = std::move(playing_);
  state_ = PlayState::Stopped;
  time_ = 0;
  if (asset) {
    const auto& tracks = asset->activations();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      GameObject* o = Bound(tracks[i].name);
      if (!Usable(o)) continue;
      switch (tracks[i].postPlayback) {
        case PostPlayback::Revert: o->SetActive(i < activeBefore_.size() && activeBefore_[i]); break;
        case PostPlayback::Active: o->SetActive(true); break;
        case PostPlayback::Inactive: o->SetActive(false); break;
        case PostPlayback::LeaveAsIs: break;
      }
    }
  }
  if (raise) stopped.Invoke(*this);
}

void PlayableDirector::Apply(double time) {
  for (const auto& track : playing_->cameraPaths()) {
    GameObject* o = Bound(track.name);
    if (!Usable(o) || track.keys.empty()) continue;
    const CameraKey k = track.Sample(time);
    o->transform()->setPosition(k.position);
    o->transform()->setRotation(k.rotation);
  }
  for (const auto& track : playing_->activations()) {
    GameObject* o = Bound(track.name);
    if (!Usable(o)) continue;
    // With start 2 and end 5 the object is on at 2 and off at 5, so a track ending at the duration
    // is off while Hold keeps the last instant.
    const bool on = time >= track.start && time < track.end;
    if (o->activeSelf() != on) o->SetActive(on);
  }
}

void PlayableDirector::FireSignal(const std::string& signal) {
  // A copy: an operation may bind more signals.
  const auto bound = signals_;
  const std::uint64_t generation = playGeneration_;
  for (const auto& b : bound) {
    if (b.signal != signal) continue;
    // hasTarget tells a target that has died from a binding that never had one; the latter still
    // runs.
    if (b.hasTarget && !b.target) continue;
    b.fn();
    if (generation != playGeneration_) return;
  }
}

void PlayableDirector::Step(double deltaTime) {
  if (state_ != PlayState::Playing || !playing_ || !isActiveAndEnabled()) return;
  auto asset = playing_;  // kept alive while its markers run
  const std::uint64_t generation = playGeneration_;
  const double duration = asset->duration();
  // Clamped so that 9.9 + 0.2 with a duration of 10 gives exactly 10: a marker at 10 fires, one at
  // 10.05 does not.
  time_ = std::min(time_ + deltaTime, duration);
  Apply(time_);
  const auto& markers = asset->markers();
  // Markers are sorted by time, so those of this play that fired lie before nextMarker_.
  while (nextMarker_ < markers.size() && markers[nextMarker_].time <= time_) {
    // The index moves on before the operations run. One that calls Play resets it to 0, and an
    // increment after the call would skip the new play's first marker.
    FireSignal(markers[nextMarker_++].signal);
    // An operation stopped, restarted or swapped the play: this step is over.
    if (generation != playGeneration_ || !isActiveAndEnabled()) return;
  }
  if (time_ >= duration && extrapolationMode == DirectorWrapMode::None) StopInternal(true);
}

}  // namespace engine
