#pragma once
// EnemyVoice: what the player hears of the enemy. Beside the AIController on
// the enemy's object, it plays through two sources:
// - `body`, the enemy's own source (the sound manager's TulvoAS): its slow
//   breath while it stands at its post, its steps while it walks, and the hit
//   of the catch, all placed around the listener (left or right by direction,
//   quieter with distance) with the mixer's position effect;
// - `close`, a source at the listener's ear: the sting when the enemy leaves
//   its post, and the heartbeat while it hunts, beating faster and louder as
//   it draws near.
// Once it has caught the player it falls silent (the hit rings out, at the ear).
//
// The close source follows the body source's volume, so the sound settings
// (which set TulvoAS) reach both. Every sound is also told through onCue, for
// anything that shows sounds on screen.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_agent.h"

namespace ravo_games {

class AIController;

/// The enemy's sounds, as onCue tells them.
enum class EnemySound : std::int32_t { Breath = 0, Step = 1, Sting = 2, Heartbeat = 3 };

class EnemyVoice : public engine::Component {
 public:
  /// Metres at which the position effect reaches its farthest (near silence).
  static constexpr float kHearingMetres = 18;
  /// Seconds between two steps of the walk (half the stride of its animation).
  static constexpr float kStepSeconds = 0.45f;
  /// Seconds between two breaths at the post.
  static constexpr float kBreathSeconds = 3.6f;
  /// Seconds between heartbeats while it hunts: far away, and at the catch distance.
  static constexpr float kHeartSlowSeconds = 1.1f;
  static constexpr float kHeartFastSeconds = 0.42f;
  /// Heartbeat volume (share of the source's) far away; it rises to 1 up close.
  static constexpr float kHeartQuiet = 0.35f;

  engine::WeakRef<engine::AudioSource> body;   ///< editor setting: the enemy's own source
  engine::WeakRef<engine::AudioSource> close;  ///< editor setting: the source at the listener
  std::shared_ptr<engine::AudioClip> breath, step, sting, heartbeat;  ///< editor settings

  /// Raised with each sound as it starts: which, and where it sits around the listener.
  engine::Delegate<EnemySound, engine::SoundPlacement> onCue;

  /// Where a sound at `source` sits for a listener at `ear` looking along
  /// `forward` (its right being `right`): angle clockwise from ahead, distance
  /// scaled so kHearingMetres is 255. Heights are ignored.
  static engine::SoundPlacement PlacementFor(engine::Vec3 ear, engine::Vec3 forward, engine::Vec3 right,
                                             engine::Vec3 source);

  /// Metres from the listener at the last frame (a large number without one).
  float listenerDistance() const { return distance_; }
  /// Seconds between heartbeats now (0 while none beats).
  float heartInterval() const { return heartInterval_; }
  bool hunting() const { return hunting_; }
  bool silenced() const { return silenced_; }

  void Start() override;
  void Update() override;

 private:
  void Sound(EnemySound kind, engine::AudioSource* on, const std::shared_ptr<engine::AudioClip>& clip,
             float volumeScale);
  void HeartBeat(float dt);

  engine::WeakRef<AIController> ai_;
  engine::WeakRef<engine::NavMeshAgent> agent_;
  engine::SoundPlacement placement_;
  float distance_ = 1e9f;
  float stepClock_ = 0;
  float breathClock_ = 0;
  float heartClock_ = 0;
  float heartInterval_ = 0;
  bool hunting_ = false;
  bool silenced_ = false;
};

}  // namespace ravo_games
