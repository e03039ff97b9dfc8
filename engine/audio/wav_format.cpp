#include "engine/audio/wav_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr int kMsAdpcm = 0x0002;
constexpr int kImaAdpcm = 0x0011;

// WAV numbers are little-endian. Each byte is widened before its shift, since a byte of 0x80 or
// more shifted by 24 would not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Samples of each channel in `bytes` of one ADPCM block: a header per channel
// (IMA: 4 bytes with one sample; MS: 7 bytes with two), then 4-bit codes
// (IMA: 4-byte words of 8 codes, channel by channel; MS: interleaved codes).
std::uint64_t AdpcmSamples(int encoding, int channels, std::uint64_t bytes) {
  const auto ch = static_cast<std::uint64_t>(channels);
  if (encoding == kImaAdpcm) return bytes < 4 * ch ? 0 : 1 + (bytes - 4 * ch) / (4 * ch) * 8;
  return bytes < 7 * ch ? 0 : 2 + (bytes - 7 * ch) * 2 / ch;
}

}  // namespace

bool ReadWavFormat(const std::string& path, WavFormat& format, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot open the file";
    return false;
  }
  in.seekg(0, std::ios::end);
  const auto fileBytes = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), 12) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    reason = "not a WAVE file";
    return false;
  }
  bool haveFormat = false, haveData = false;
  std::uint64_t samplesPerBlock = 0;  // ADPCM, from the format's extension
  std::uint64_t factSamples = 0;      // ADPCM, from the fact chunk
  std::array<unsigned char, 8> head{};
  while (in.read(reinterpret_cast<char*>(head.data()), 8)) {
    const std::uint32_t size = U32(head.data() + 4);
    std::uint64_t skip = size + (size & 1);
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 20> fmt{};
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), size < 20 ? 16 : 20)) break;
      format.encoding = U16(fmt.data());
      format.channels = U16(fmt.data() + 2);
      format.frequency = static_cast<int>(U32(fmt.data() + 4));
      format.blockBytes = U16(fmt.data() + 12);
      if (format.blockBytes == 0) format.blockBytes = U16(fmt.data() + 14) / 8 * format.channels;
      if (size >= 20 && U16(fmt.data() + 16) >= 2) samplesPerBlock = U16(fmt.data() + 18);
      if (format.channels <= 0 || format.frequency <= 0 || format.blockBytes <= 0) {
        reason = "unusable format";
        return false;
      }
      haveFormat = true;
      skip -= size < 20 ? 16 : 20;
    } else if (std::memcmp(head.data(), "fact", 4) == 0 && size >= 4) {
      std::array<unsigned char, 4> fact{};
      if (!in.read(reinterpret_cast<char*>(fact.data()), 4)) break;
      factSamples = U32(fact.data());
      skip -= 4;
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      if (!haveFormat) break;
      // A writer that streamed the file may leave the size unset; the file has the rest.
      const std::uint64_t rest = fileBytes - static_cast<std::uint64_t>(in.tellg());
      format.dataBytes = size < rest ? size : rest;
      haveData = true;
      // ADPCM's fact chunk may come after the data.
      if (format.encoding != kMsAdpcm && format.encoding != kImaAdpcm) break;
      skip = std::min<std::uint64_t>(skip, rest);
    }
    in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
  }
  if (!haveData) {
    reason = haveFormat ? "no sound data" : "no format chunk";
    return false;
  }
  const auto block = static_cast<std::uint64_t>(format.blockBytes);
  if (format.encoding == kMsAdpcm || format.encoding == kImaAdpcm) {
    // Blocks of 4-bit codes: the last block is padded or cut short; the fact
    // chunk, where there is one, says how many of the samples are heard.
    if (samplesPerBlock == 0) samplesPerBlock = AdpcmSamples(format.encoding, format.channels, block);
    const std::uint64_t coded = format.dataBytes / block * samplesPerBlock +
                                AdpcmSamples(format.encoding, format.channels, format.dataBytes % block);
    format.frames = factSamples > 0 ? std::min(factSamples, coded) : coded;
  } else {
    format.frames = format.dataBytes / block;
  }
  return true;
}

}  // namespace engine
