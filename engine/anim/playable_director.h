#pragma once
// PlayableDirector: plays a cutscene asset (TimelineAsset) in scaled game time,
// stepped once a frame from the Animation phase after the animators.
//
// - Play() always starts from time 0 (a running play is stopped first). The
//   tracks are applied at time 0 at once; markers fire only from steps.
// - Each step adds the frame's scaled time, applies the tracks at the new time,
//   then fires, in time order, every marker of this play whose time has been
//   reached; each marker fires once per play. While the time scale is 0 the
//   director stands still and fires nothing.
// - At the end of the asset (time reaches the duration), as `extrapolationMode`
//   says: Hold (the default) keeps playing at the last instant: the state stays
//   Playing, the time stays at the duration and the tracks keep their final
//   values until Stop; None stops by itself, as Stop does.
// - Stop(): state Stopped, time 0; activation tracks leave their objects as
//   their PostPlayback says; camera paths leave the transform where it is;
//   `stopped` is raised.
// - Swapping the asset stops a running play. Bindings are by track name and
//   signal name, so they survive swaps: bind once when the scene is built.
// - Disabling the director (or deactivating its object) stops it.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/timeline_asset.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"

namespace engine {

enum class PlayState { Stopped, Playing, Paused };
enum class DirectorWrapMode { Hold, None };

class PlayableDirector : public Component {
 public:
  /// Editor settings.
  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  bool playOnAwake = false;  ///< play the asset when the director starts

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
  void setPlayableAsset(std::shared_ptr<TimelineAsset> asset);

  void Play();
  void Stop();
  /// Pause keeps the time; Resume goes on from it. Both ignore a stopped director.
  void Pause();
  void Resume();

  PlayState state() const { return state_; }
  /// Seconds of scaled game time since Play (0 when stopped).
  double time() const { return time_; }
  double duration() const { return asset_ ? asset_->duration() : 0; }

  /// Binds track `track` (camera path or activation) to `object` (not owned).
  void SetBinding(std::string_view track, GameObject* object);
  GameObject* GetBinding(std::string_view track) const;

  /// Calls `fn` whenever a marker of `signal` fires.
  void BindSignal(std::string_view signal, std::function<void()> fn);
  /// Calls `fn` on `*target` while `target` lives (skipped once it is
  /// destroyed); `fn` is a member operation (`&T::Stop`) or a callable taking T&.
  template <class T, class F>
    requires std::invocable<F&, T&>
  void BindSignal(std::string_view signal, T* target, F fn) {
    AddSignal(signal, target, [target, fn]() mutable { std::invoke(fn, *target); });
  }

  /// Raised after Play has applied time 0, and after every stop (Stop, the end
  /// in None mode, an asset swap or disabling while playing).
  Delegate<PlayableDirector&> played;
  Delegate<PlayableDirector&> stopped;

  /// One step of `deltaTime` seconds; the engine calls it each frame. Public for tools.
  void Step(double deltaTime);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct SignalBinding {
    std::string signal;
    bool hasTarget = false;
    WeakRef<Component> target;
    std::function<void()> fn;
  };
  void AddSignal(std::string_view signal, Component* target, std::function<void()> fn);
  void Apply(double time);
  void FireSignal(const std::string& signal);
  void StopInternal(bool raise);
  GameObject* Bound(const std::string& track) const;

  std::shared_ptr<TimelineAsset> asset_;
  std::shared_ptr<TimelineAsset> playing_;  // the asset of the running play
  PlayState state_ = PlayState::Stopped;
  double time_ = 0;
  std::uint64_t playGeneration_ = 0;  // bumped by Play and every stop
  std::size_t nextMarker_ = 0;  // first marker of this play yet to fire
  std::vector<bool> activeBefore_;  // per activation track, at Play
  std::unordered_map<std::string, WeakRef<GameObject>> bindings_;
  std::vector<SignalBinding> signals_;
  bool registered_ = false;
};

}  // namespace engine
