#pragma once
// AudioSource: plays clips on a scene object. It has one current clip (set by
// `clip`, played by Play, stopped by Stop) and any number of one-shots layered
// over it (PlayOneShot), which leave the current clip untouched.
//
// State is tracked by the source itself, in unscaled time (sound is not slowed
// by the time scale), so it reads the same with or without a device:
// isPlaying() is true from Play until Stop, or until the clip's length has
// passed when it does not loop.
//
// Every Play and PlayOneShot is written to the source's trace (clip name,
// one-shot or not, loop, frame, time) for tests and tools; the trace keeps the
// most recent kTraceLimit entries.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"

namespace engine {

struct AudioPlayRecord {
  std::string clip;    ///< the clip's name
  bool oneShot = false;
  bool loop = false;
  std::int64_t frame = 0;  ///< Time::frameCount() of the call
  double time = 0;         ///< Time::time() of the call, seconds of game time
};

class AudioSource : public Component {
 public:
  static constexpr std::size_t kTraceLimit = 4096;

  // Editor settings ---------------------------------------------------------
  std::shared_ptr<AudioClip> clip;  ///< the current clip (shared asset)
  bool loop = false;
  bool playOnAwake = false;  ///< play `clip` when the source is first enabled

  /// 0 (silent) .. 1 (full); applies to the current clip and later one-shots.
  float volume() const { return volume_; }
  void setVolume(float v);

  /// Plays `clip` from its beginning, replacing what the source played as its
  /// current clip. Nothing plays without a clip.
  void Play();
  /// Stops the current clip and the source's one-shots.
  void Stop();
  /// Plays `oneShot` once over whatever the source plays; `volumeScale` 0..1
  /// multiplies the source's volume. A null clip does nothing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

  /// Where the source's sounds sit around the listener: applied to what it
  /// plays now and to every later Play and PlayOneShot. {0, 0} (the default)
  /// is centred and unattenuated.
  void setPlacement(SoundPlacement p);
  SoundPlacement placement() const { return placement_; }
  /// The mixer's own record of the position effect on the source's newest
  /// sound (its current clip, else its last one-shot); {0, 0} without a device.
  SoundPlacement MixerPlacement() const;

  /// The current clip is playing (see above).
  bool isPlaying() const;
  /// The clip that Play last started (it may differ from `clip` after a change).
  const std::shared_ptr<AudioClip>& playingClip() const { return playing_; }

  const std::deque<AudioPlayRecord>& Trace() const { return trace_; }
  /// Number of trace entries of clip `name`, one-shots or not as asked.
  int CountPlays(const std::string& name, bool oneShot) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Record(const AudioClip& c, bool oneShot, bool looping);
  void HaltOneShots();

  void PlaceTicket(std::uint64_t ticket) const;

  float volume_ = 1;
  SoundPlacement placement_;
  std::shared_ptr<AudioClip> playing_;
  bool playingLoop_ = false;
  bool started_ = false;  // Play ran and no Stop since
  double startedAt_ = 0;  // unscaled time of the Play
  std::uint64_t mainTicket_ = 0;
  std::vector<std::uint64_t> oneShotTickets_;
  std::deque<AudioPlayRecord> trace_;
  bool awoke_ = false;
};

}  // namespace engine
