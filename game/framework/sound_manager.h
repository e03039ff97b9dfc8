#pragma once
// SoundManager: plays every sound of the game through three audio sources (the
// player's, the enemy's, the surroundings'), addressed by AudioSourcesNames and
// SoundClipsNames, and runs the footstep loop of a walking character. Place it
// in the scene with its editor settings; the surroundings play MAIN in a loop
// from the manager's start.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "game/framework/singlton.h"
#include "game/framework/sound_names.h"

namespace ravo_games {

class SoundManager : public Singlton<SoundManager> {
 public:
  /// Seconds of game time between the two halves of a footstep beat.
  static constexpr float kFootStepWait = 0.75f;

  engine::WeakRef<engine::AudioSource> PlayerAS;  ///< editor setting
  engine::RoutineHandle PlayerStepsRoutine;        ///< the player's footstep loop
  engine::WeakRef<engine::AudioSource> TulvoAS;   ///< editor setting
  engine::RoutineHandle TulvoStepsRoutine;         ///< the enemy's footstep loop
  engine::WeakRef<engine::AudioSource> EnviremmentAS;  ///< editor setting
  /// Indexed by SoundClipsNames (editor setting; shared clip assets).
  std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
  /// A character is walking; one flag for both footstep loops.
  bool Moving = false;

  void Start() override;

  /// Sets the source's current clip and looping, and plays it from the start.
  void Play(AudioSourcesNames ASName, SoundClipsNames ClipName, bool loop);
  /// Plays the clip once over whatever the source plays.
  void PlayOneShot(AudioSourcesNames ASName, SoundClipsNames ClipName);
  /// Moving <- true; PLAYER / TULVO also start that source's footstep loop.
  void PlayFootSteps(AudioSourcesNames source);
  /// Moving <- false; PLAYER / TULVO also stop that source's footstep loop.
  void StopFootSteps(AudioSourcesNames source);

 private:
  engine::Routine FootSteps(engine::WeakRef<engine::AudioSource> AS);
  engine::AudioSource* Choose(AudioSourcesNames name) const;
  std::shared_ptr<engine::AudioClip> ClipAt(SoundClipsNames name) const;
};

}  // namespace ravo_games
