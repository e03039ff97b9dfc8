/*
 * Keeps a source's playback state on its own clock and mirrors it to the mixer through tickets,
 * where 0 stands for no sound on the device. Play and PlayOneShot take a ticket from the device,
 * give it the stored placement, and write to the trace even when no ticket came back. Later
 * volume, placement and stop calls go through the kept tickets.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/core/run.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // One-shots already sounding keep the volume they were started with.
  if (mainTicket_) AudioDevice::Get().SetVolume(mainTicket_, volume_);
}

void AudioSource::Record(const AudioClip& c, bool oneShot, bool looping) {
  trace_.push_back(AudioPlayRecord{c.name(), oneShot, looping, Time::frameCount(), Time::time()});
  while (trace_.size() > kTraceLimit) trace_.pop_front();
}

void AudioSource::Play() {
  if (!clip) return;
  AudioDevice& device = AudioDevice::Get();
  // Halting first frees the old channel for the new sound; ticket 0 matches no channel, so a first
  // Play passes through.
  device.Halt(mainTicket_);
  mainTicket_ = 0;
  // Copies of clip and loop, so changing either afterwards does not alter what isPlaying reports.
  playing_ = clip;
  playingLoop_ = loop;
  started_ = true;
  startedAt_ = Time::unscaledTime();
  if (device.Open()) {
    // A clip loaded for another device generation gives a null chunk and so ticket 0: silent, yet
    // still tracked as playing.
    mainTicket_ = device.PlayChunk(clip->ChunkFor(device.generation()), loop, volume_);
    PlaceTicket(mainTicket_);
  }
  Record(*clip, false, loop);
}

void AudioSource::HaltOneShots() {
  if (oneShotTickets_.empty()) return;
  AudioDevice& device = AudioDevice::Get();
  for (auto t : oneShotTickets_) device.Halt(t);
  oneShotTickets_.clear();
}

void AudioSource::Stop() {
  if (mainTicket_) AudioDevice::Get().Halt(mainTicket_);
  mainTicket_ = 0;
  started_ = false;
  HaltOneShots();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioDevice& device = AudioDevice::Get();
  if (device.Open()) {
    const float v = volume_ * std::clamp(volumeScale, 0.0f, 1.0f);
    if (auto t = device.PlayChunk(oneShot->ChunkFor(device.generation()), false, v)) {
      // Tickets of finished one-shots no longer name a channel; keep the list short.
      if (oneShotTickets_.size() >= static_cast<std::size_t>(AudioDevice::kChannels))
        oneShotTickets_.erase(oneShotTickets_.begin());
      oneShotTickets_.push_back(t);
      PlaceTicket(t);
    }
  }
  Record(*oneShot, true, false);
}

void AudioSource::PlaceTicket(std::uint64_t ticket) const {
  // PlayChunk starts each sound centred, so a default placement needs no call.
  if (ticket && !(placement_ == SoundPlacement{})) AudioDevice::Get().SetPlacement(ticket, placement_);
}

void AudioSource::setPlacement(SoundPlacement p) {
  // Wrapped into 0..359 before comparing: -90 becomes 270, and 360 equals 0.
  p.angle = static_cast<std::int16_t>(((p.angle % 360) + 360) % 360);
  if (p == placement_) return;
  placement_ = p;
  if (!mainTicket_ && oneShotTickets_.empty()) return;
  AudioDevice& device = AudioDevice::Get();
  if (mainTicket_) device.SetPlacement(mainTicket_, placement_);
  for (auto t : oneShotTickets_) device.SetPlacement(t, placement_);
}

SoundPlacement AudioSource::MixerPlacement() const {
  const std::uint64_t newest = mainTicket_ ? mainTicket_ : (oneShotTickets_.empty() ? 0 : oneShotTickets_.back());
  if (!newest) return SoundPlacement{};
  return AudioDevice::Get().PlacementOf(newest);
}

bool AudioSource::isPlaying() const {
  if (!started_ || !playing_) return false;
  if (playingLoop_) return true;
  // A 2 second clip started at 10 reads as playing until just before 12.
  return Time::unscaledTime() - startedAt_ < static_cast<double>(playing_->length());
}

int AudioSource::CountPlays(const std::string& name, bool oneShot) const {
  return static_cast<int>(std::count_if(trace_.begin(), trace_.end(),
                                        [&](const AudioPlayRecord& r) { return r.clip == name && r.oneShot == oneShot; }));
}

void AudioSource::OnEnable() {
  // Only the first enable can autoplay; enabling again does not restart the clip.
  if (awoke_) return;
  awoke_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // A source on an inactive object falls silent, as in a scene that hides it.
  if (started_ || !oneShotTickets_.empty()) Stop();
}

void AudioSource::OnDestroy() {
  // Stop reaches the device through the current run, so it is skipped when there is none.
  if (Run* run = Run::CurrentOrNull(); run && (mainTicket_ || !oneShotTickets_.empty())) Stop();
}

}  // namespace engine
