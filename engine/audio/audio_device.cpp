#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/platform/sdl_library.h"

namespace engine {

namespace {
std::uint64_t g_generation = 0;  // process-wide, so a clip from an earlier run never plays here
int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
// Reached only while the device is open, so after SDL_mixer was loaded.
const SdlLibrary& sdl() { return *Sdl(); }
const MixerLibrary& mix() { return *SdlMixer(); }
}  // namespace

AudioDevice& AudioDevice::Get() { return Run::Current().State<AudioDevice>(); }

AudioDevice::~AudioDevice() {
  if (open_) {
    mix().Mix_HaltChannel(-1);
    mix().Mix_CloseAudio();
  }
  if (sdlUp_) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
  if (tried_) return open_;
  tried_ = true;
  std::string driver = driver_;
  // A headless run plays to no device unless one is named, by UseDriver or by
  // $SDL_AUDIODRIVER (tests name SDL's dummy driver to run the mixing code):
  // opening SDL would cost it more than all the rest of its start.
  if (driver.empty() && Run::Current().Settings().headless) {
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if (!named || !*named) return false;
  }
  std::string reason;
  if (!SdlMixer(&reason)) {
    Log::Warning("Audio: no audio device (" + reason + "); sounds are tracked but silent");
    return false;
  }
  if (!driver.empty()) sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = sdl().SDL_GetError();
  } else {
    sdlUp_ = true;
    if (mix().Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      reason = sdl().SDL_GetError();
    } else {
      open_ = true;
    }
  }
  // The hint would outlive this run and steer the next one.
  if (!driver.empty()) sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!open_) {
    if (sdlUp_) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlUp_ = false;
    Log::Warning("Audio: no audio device (" + reason + "); sounds are tracked but silent");
    return false;
  }
  mix().Mix_AllocateChannels(kChannels);
  channelTicket_.assign(kChannels, 0);
  channelPlacement_.assign(kChannels, SoundPlacement{});
  generation_ = ++g_generation;
  return true;
}

std::uint64_t AudioDevice::PlayChunk(void* chunk, bool loop, float volume) {
  if (!open_ || !chunk) return 0;
  const int channel = mix().Mix_PlayChannelTimed(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0, -1);
  if (channel < 0 || channel >= static_cast<int>(channelTicket_.size())) return 0;  // every channel busy
  mix().Mix_Volume(channel, ToMixVolume(volume));
  const auto c = static_cast<std::size_t>(channel);
  // SDL_mixer drops a channel's effects when its sound ends, but a halted or
  // reused channel may still carry the last one: a new sound starts centred.
  if (!(channelPlacement_[c] == SoundPlacement{})) {
    mix().Mix_SetPosition(channel, 0, 0);
    channelPlacement_[c] = SoundPlacement{};
  }
  const std::uint64_t ticket = nextTicket_++;
  channelTicket_[c] = ticket;
  return ticket;
}

int AudioDevice::ChannelOf(std::uint64_t ticket) const {
  if (ticket == 0) return -1;
  for (std::size_t i = 0; i < channelTicket_.size(); ++i)
    if (channelTicket_[i] == ticket) return static_cast<int>(i);
  return -1;
}

void AudioDevice::Halt(std::uint64_t ticket) {
  const int channel = ChannelOf(ticket);
  if (channel >= 0) mix().Mix_HaltChannel(channel);
}

void AudioDevice::SetVolume(std::uint64_t ticket, float volume) {
  const int channel = ChannelOf(ticket);
  if (channel >= 0) mix().Mix_Volume(channel, ToMixVolume(volume));
}

void AudioDevice::SetPlacement(std::uint64_t ticket, SoundPlacement placement) {
  const int channel = ChannelOf(ticket);
  if (channel < 0) return;
  placement.angle = static_cast<std::int16_t>(((placement.angle % 360) + 360) % 360);
  SoundPlacement& now = channelPlacement_[static_cast<std::size_t>(channel)];
  if (now == placement) return;
  if (mix().Mix_SetPosition(channel, placement.angle, placement.distance) != 0) now = placement;
}

SoundPlacement AudioDevice::PlacementOf(std::uint64_t ticket) const {
  const int channel = ChannelOf(ticket);
  return channel < 0 ? SoundPlacement{} : channelPlacement_[static_cast<std::size_t>(channel)];
}

}  // namespace engine
