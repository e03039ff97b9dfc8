/*
 * Turns the enemy's state into sound once a frame: Update places the enemy around the main camera,
 * then lets countdown clocks, which hold the seconds left, decide when a step, breath or heartbeat
 * is due. Two one-way flags order the phases: hunting_ swaps breathing for the heartbeat, and
 * silenced_ ends the work after the catch. Until Start has found the AIController, Update does
 * nothing.
 */
#include "game/enemy/enemy_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "game/enemy/ai_controller.h"
#include "game/enemy/enemy_animation.h"

namespace ravo_games {

namespace {

bool Walking(const engine::NavMeshAgent* agent) {
  return agent && !agent->isStopped() && glm::length(agent->velocity()) > kEnemyWalkSpeed;
}

}  // namespace

engine::SoundPlacement EnemyVoice::PlacementFor(engine::Vec3 ear, engine::Vec3 forward, engine::Vec3 right,
                                                engine::Vec3 source) {
  const engine::Vec3 d = source - ear;
  const float ahead = d.x * forward.x + d.z * forward.z;
  const float side = d.x * right.x + d.z * right.z;
  const float metres = std::sqrt(d.x * d.x + d.z * d.z);
  engine::SoundPlacement p;
  // Straight above or below the ear there is no direction, so the angle keeps its default.
  if (metres > 1e-4f) {
    const float degrees = std::atan2(side, ahead) * 180.0f / engine::Pi;
    // Brings atan2's -180..180 into 0..359: a source directly to the left gives -90, stored as
    // 270.
    p.angle = static_cast<std::int16_t>((static_cast<int>(std::lround(degrees)) + 360) % 360);
  }
  // Clamping first keeps the value within 8 bits: 9 m gives 128, and anything past 18 m stays at
  // 255.
  p.distance = static_cast<std::uint8_t>(std::lround(std::clamp(metres / kHearingMetres, 0.0f, 1.0f) * 255.0f));
  return p;
}

void EnemyVoice::Start() {
  ai_ = GetComponent<AIController>();
  agent_ = GetComponent<engine::NavMeshAgent>();
}

void EnemyVoice::Sound(EnemySound kind, engine::AudioSource* on, const std::shared_ptr<engine::AudioClip>& clip,
                       float volumeScale) {
  // A missing source or clip raises no cue either, so listeners hear only of sounds that were
  // played.
  if (!on || !clip) return;
  on->PlayOneShot(clip, volumeScale);
  onCue.Invoke(kind, on == body.Get() ? placement_ : engine::SoundPlacement{});
}

void EnemyVoice::Update() {
  engine::AudioSource* own = body.Get();
  engine::AudioSource* ear = close.Get();
  AIController* ai = ai_.Get();
  if (!own || !ai || silenced_) return;
  if (ear && ear->volume() != own->volume()) ear->setVolume(own->volume());

  // Without a main camera the last placement and distance stay in use.
  if (const engine::Camera* eyes = engine::Camera::main()) {
    const engine::Transform* t = eyes->transform();
    placement_ = PlacementFor(t->position(), t->forward(), t->right(), transform()->position());
    const engine::Vec3 d = transform()->position() - t->position();
    distance_ = std::sqrt(d.x * d.x + d.z * d.z);
  }

  if (!ai->CanCaught) {
    // The catch: the hit that follows sounds at the ear; nothing else sounds again.
    silenced_ = true;
    heartInterval_ = 0;
    own->setPlacement(engine::SoundPlacement{placement_.angle, 0});
    return;
  }
  own->setPlacement(placement_);

  const float dt = engine::Time::deltaTime();
  if (!hunting_ && ai->TimedOut()) {
    hunting_ = true;
    Sound(EnemySound::Sting, ear, sting, 1.0f);
    heartClock_ = 0.6f;  // the first beat follows the sting
  }

  if (Walking(agent_.Get())) {
    stepClock_ -= dt;
    if (stepClock_ <= 0) {
      // Adding keeps the overshoot, so the rhythm does not drift: a clock at -0.02 restarts at
      // 0.43.
      stepClock_ += kStepSeconds;
      // After a frame longer than a whole step, the missed steps are dropped instead of sounding
      // in a burst.
      if (stepClock_ <= 0) stepClock_ = kStepSeconds;
      Sound(EnemySound::Step, own, step, 1.0f);
    }
  } else {
    stepClock_ = 0;  // the first step sounds as it sets off
  }

  if (!hunting_) {
    breathClock_ -= dt;
    if (breathClock_ <= 0) {
      breathClock_ = kBreathSeconds;
      Sound(EnemySound::Breath, own, breath, 1.0f);
    }
    return;
  }
  HeartBeat(dt);
}

void EnemyVoice::HeartBeat(float dt) {
  const float closeness = 1.0f - std::clamp(distance_ / kHearingMetres, 0.0f, 1.0f);
  // Halfway, at 9 m, closeness is 0.5: a beat every 0.76 s at volume 0.675.
  heartInterval_ = kHeartSlowSeconds + (kHeartFastSeconds - kHeartSlowSeconds) * closeness;
  heartClock_ -= dt;
  if (heartClock_ > 0) return;
  // A new interval counts only from the next beat; the wait already running is not shortened.
  heartClock_ = heartInterval_;
  Sound(EnemySound::Heartbeat, close.Get(), heartbeat, kHeartQuiet + (1.0f - kHeartQuiet) * closeness);
}

}  // namespace ravo_games
