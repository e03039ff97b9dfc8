#include "engine/audio/audio_clip.h"

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/audio/wav_format.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_library.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  // The file's own header gives the length, with or without a device.
  WavFormat wav;
  std::string reason;
  if (!ReadWavFormat(path, wav, reason)) {
    Log::Error("Audio: cannot load clip " + path + ": " + reason);
    return nullptr;
  }

  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::filesystem::path(path).stem().string();
  clip->frequency_ = wav.frequency;
  clip->channels_ = wav.channels;
  clip->length_ = static_cast<float>(wav.Seconds());

  AudioDevice& device = AudioDevice::Get();
  if (device.Open()) {
    // The device is open, so SDL and SDL_mixer are loaded. ADPCM comes in
    // whole blocks, the last padded: SDL keeps the padding unless told to
    // believe the fact chunk's count, and a loop would then pause at its seam.
    Sdl()->SDL_SetHintWithPriority(SDL_HINT_WAVE_FACT_CHUNK, "ignorezero", SDL_HINT_DEFAULT);
    Mix_Chunk* chunk = SdlMixer()->Mix_LoadWAV_RW(Sdl()->SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
      Log::Error("Audio: cannot load clip " + path + ": " + Sdl()->SDL_GetError());
      return nullptr;
    }
    clip->chunk_ = chunk;
    clip->generation_ = device.generation();
  }
  return clip;
}

AudioClip::~AudioClip() {
  // Mix_FreeChunk halts any channel still playing it; after the device closed it
  // only frees the memory.
  if (chunk_) SdlMixer()->Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

}  // namespace engine
