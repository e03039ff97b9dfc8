#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  // The file's own header gives the length, with or without a device.
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) {
    Log::Error("Audio: cannot load clip " + path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (wav.freq <= 0 || frameBytes <= 0) {
    Log::Error("Audio: cannot load clip " + path + ": unusable format");
    return nullptr;
  }

  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::filesystem::path(path).stem().string();
  clip->frequency_ = wav.freq;
  clip->channels_ = wav.channels;
  clip->length_ = static_cast<float>(static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / wav.freq);

  AudioDevice& device = AudioDevice::Get();
  if (device.Open()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      Log::Error("Audio: cannot load clip " + path + ": " + Mix_GetError());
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
  if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

}  // namespace engine
