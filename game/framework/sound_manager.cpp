#include "game/framework/sound_manager.h"

namespace ravo_games {

void SoundManager::Start() { Play(AudioSourcesNames::ENVIREMENT, SoundClipsNames::MAIN, true); }

engine::AudioSource* SoundManager::Choose(AudioSourcesNames name) const {
  switch (name) {
    case AudioSourcesNames::PLAYER: return PlayerAS.Get();
    case AudioSourcesNames::TULVO: return TulvoAS.Get();
    case AudioSourcesNames::ENVIREMENT: return EnviremmentAS.Get();
  }
  return nullptr;
}

// An index past the list (a scene with fewer clips) plays nothing rather than
// reading outside it.
std::shared_ptr<engine::AudioClip> SoundManager::ClipAt(SoundClipsNames name) const {
  const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(name));
  return index < AudioClips.size() ? AudioClips[index] : nullptr;
}

void SoundManager::Play(AudioSourcesNames ASName, SoundClipsNames ClipName, bool loop) {
  engine::AudioSource* source = Choose(ASName);
  if (!source) return;
  source->clip = ClipAt(ClipName);
  source->loop = loop;
  source->Play();
}

void SoundManager::PlayOneShot(AudioSourcesNames ASName, SoundClipsNames ClipName) {
  if (engine::AudioSource* source = Choose(ASName)) source->PlayOneShot(ClipAt(ClipName));
}

void SoundManager::PlayFootSteps(AudioSourcesNames source) {
  Moving = true;
  // A loop already running for the source goes on; only its handle is replaced.
  if (source == AudioSourcesNames::TULVO) {
    TulvoStepsRoutine = StartCoroutine(FootSteps(TulvoAS));
  } else if (source == AudioSourcesNames::PLAYER) {
    PlayerStepsRoutine = StartCoroutine(FootSteps(PlayerAS));
  }
}

void SoundManager::StopFootSteps(AudioSourcesNames source) {
  Moving = false;
  if (source == AudioSourcesNames::TULVO) {
    StopCoroutine(TulvoStepsRoutine);
  } else if (source == AudioSourcesNames::PLAYER) {
    StopCoroutine(PlayerStepsRoutine);
  }
}

engine::Routine SoundManager::FootSteps(engine::WeakRef<engine::AudioSource> AS) {
  // One step at once, then two together every 0.75 s: the second half of a beat
  // and the first of the next fall on the same frame.
  while (Moving) {
    if (AS) AS->PlayOneShot(ClipAt(SoundClipsNames::FOOTSTEPS));
    co_await engine::WaitForSeconds{kFootStepWait};
    if (AS) AS->PlayOneShot(ClipAt(SoundClipsNames::FOOTSTEPS));
  }
}

}  // namespace ravo_games
