#pragma once
// The game's six clips, as shipped under assets/audio/ (made by
// scripts/make_sounds), loaded in the order of SoundClipsNames for
// SoundManager::AudioClips.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/framework/sound_names.h"

namespace ravo_games {

/// File name of a clip under the audio folder ("footsteps.wav").
const char* SoundClipFile(SoundClipsNames clip);

/// Loads the six clips from `folder` (e.g. "assets/audio"), in the order of
/// SoundClipsNames. A file that fails to load is logged by the audio layer and
/// leaves a null entry, which SoundManager plays as silence.
std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundClips(const std::string& folder);

}  // namespace ravo_games
