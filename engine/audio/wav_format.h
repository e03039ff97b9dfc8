#pragma once
// What a WAV file holds, read from its header alone: a clip's length is known
// without opening SDL or a sound device.

#include <cstdint>
#include <string>

namespace engine {

struct WavFormat {
  int encoding = 0;              ///< the format tag: 1 PCM, 2 MS ADPCM, 0x11 IMA ADPCM, ...
  int frequency = 0;             ///< samples per second
  int channels = 0;
  int blockBytes = 0;            ///< bytes of one block: one sample of every channel for PCM
  std::uint64_t dataBytes = 0;   ///< bytes of sound data
  std::uint64_t frames = 0;      ///< samples of each channel, what is heard
  /// Seconds of one play-through.
  double Seconds() const { return static_cast<double>(frames) / frequency; }
};

/// Reads the format and the size of the sound data of the RIFF/WAVE file at
/// `path`. PCM (and any other encoding of whole samples) gives its length from
/// the data's size; ADPCM from the fact chunk's sample count, or without one,
/// from the count of blocks (the last may be short). False, with the reason in
/// `reason`, for a missing file or one that is not a usable WAVE file.
bool ReadWavFormat(const std::string& path, WavFormat& format, std::string& reason);

}  // namespace engine
