#pragma once
// The run's audio device: SDL's audio subsystem and one SDL_mixer device, opened
// on first use and closed when the run ends; SDL itself is loaded only then.
// Headless runs open no device unless a driver is named (UseDriver, or
// $SDL_AUDIODRIVER: tests name SDL's dummy driver, so the same mixing code runs
// without sound hardware).
//
// When no device can be opened, one line is logged ("Audio: no audio device
// (<reason>); sounds are tracked but silent") and the run goes on: clips still
// load (for their length), sources still track what they play.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Where a sound sits around the listener, in SDL_mixer's terms.
struct SoundPlacement {
  std::int16_t angle = 0;     ///< degrees clockwise from ahead, 0..359
  std::uint8_t distance = 0;  ///< 0 at the ear .. 255 far
  bool operator==(const SoundPlacement&) const = default;
};

class AudioDevice {
 public:
  /// Mixer channels shared by every source of the run (one-shots take free ones).
  static constexpr int kChannels = 32;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// The current run's device (opened on the first call of Open).
  static AudioDevice& Get();

  /// Names the SDL audio driver to use; only before the device opens. Empty:
  /// SDL's own choice (or $SDL_AUDIODRIVER); in a headless run, no device at all
  /// unless $SDL_AUDIODRIVER names one.
  void UseDriver(std::string driver) { driver_ = std::move(driver); }

  /// Opens the device if it has not been tried yet; true while it is open.
  bool Open();
  bool IsOpen() const { return open_; }
  /// Changes whenever a device is opened; clips loaded for another one stay silent.
  std::uint64_t generation() const { return generation_; }

  /// Plays `chunk` (a Mix_Chunk*) on a free channel, looping forever or not, at
  /// `volume` 0..1. Returns a ticket for Halt/SetVolume, or 0 when nothing plays.
  std::uint64_t PlayChunk(void* chunk, bool loop, float volume);
  /// Stops the sound of `ticket` if it still plays (its channel may have been reused).
  void Halt(std::uint64_t ticket);
  void SetVolume(std::uint64_t ticket, float volume);
  /// Places the sound of `ticket` around the listener with SDL_mixer's
  /// position effect: `angle` in degrees clockwise from straight ahead (90 the
  /// right, 270 the left), `distance` 0 (at the ear, full volume) to 255 (far,
  /// near silence). {0, 0} takes the effect off. Unchanged values cost nothing.
  void SetPlacement(std::uint64_t ticket, SoundPlacement placement);
  /// What the mixer was last given for the channel of `ticket` (its angle and
  /// distance); {0, 0} when it has no position effect or the ticket no channel.
  SoundPlacement PlacementOf(std::uint64_t ticket) const;

 private:
  int ChannelOf(std::uint64_t ticket) const;

  std::string driver_;
  bool tried_ = false;
  bool open_ = false;
  bool sdlUp_ = false;
  std::uint64_t generation_ = 0;
  std::uint64_t nextTicket_ = 1;
  std::vector<std::uint64_t> channelTicket_;  // the ticket each channel last played
  std::vector<SoundPlacement> channelPlacement_;  // the position effect each channel was given
};

}  // namespace engine
