/*
 * Maps each clip name to its file and loads the clips in enum order, so that a name's value is
 * also its index in the list.
 */
#include "game/framework/sound_clips.h"

namespace ravo_games {

const char* SoundClipFile(SoundClipsNames clip) {
  switch (clip) {
    case SoundClipsNames::MAIN: return "main.wav";
    case SoundClipsNames::FOOTSTEPS: return "footsteps.wav";
    case SoundClipsNames::DOOR_CLOSE: return "door_close.wav";
    case SoundClipsNames::DOOR_OPEN: return "door_open.wav";
    case SoundClipsNames::DOOR_CRACKING: return "door_cracking.wav";
    case SoundClipsNames::HIT: return "hit.wav";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "";
}

std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundClips(const std::string& folder) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int i = 0; i < kSoundClipCount; ++i)
    clips.push_back(engine::AudioClip::Load(folder + "/" + SoundClipFile(static_cast<SoundClipsNames>(i))));
  return clips;
}

}  // namespace ravo_games
