#pragma once
// A sound loaded from a WAV file through the run's audio device. Shared data
// (std::shared_ptr): any number of sources may play one clip.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  /// Loads `path` (a WAV file). A file that is missing or cannot be read is
  /// logged ("Audio: cannot load clip <path>: <reason>") and gives null. Without
  /// an audio device the clip still knows its name and length and plays silently.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The file name without folder and extension ("footsteps").
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// Seconds of one play-through.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  /// The mixer's chunk when it was loaded for the device `generation`, else null.
  void* ChunkFor(std::uint64_t generation) const { return generation == generation_ ? chunk_ : nullptr; }

 private:
  AudioClip() = default;
  std::string name_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  void* chunk_ = nullptr;  // Mix_Chunk, owned
  std::uint64_t generation_ = 0;
};

}  // namespace engine
