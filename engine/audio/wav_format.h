#pragma once
// What a WAV file holds, read from its header alone: a clip's length is known
// without opening SDL or a sound device.

#include <cstdint>
#include <string>

namespace engine {

struct WavFormat {
  int frequency = 0;             ///< samples per second
  int channels = 0;
  int frameBytes = 0;            ///< bytes of one sample of every channel
  std::uint64_t dataBytes = 0;   ///< bytes of sound data
  /// Seconds of one play-through.
  double Seconds() const { return static_cast<double>(dataBytes / static_cast<std::uint64_t>(frameBytes)) / frequency; }
};

/// Reads the format and the size of the sound data of the RIFF/WAVE file at
/// `path`. False, with the reason in `reason`, for a missing file or one that is
/// not a usable WAVE file.
bool ReadWavFormat(const std::string& path, WavFormat& format, std::string& reason);

}  // namespace engine
