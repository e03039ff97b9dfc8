/*
 * Reads a WAV file's format and sound size by walking its RIFF chunks, without loading the
 * samples. After the 12-byte RIFF/WAVE header, each 8-byte chunk head gives a tag and a size. The
 * walk keeps the values of "fmt ", skips unknown chunks and succeeds at "data", which has to come
 * after "fmt ".
 */
#include "engine/audio/wav_format.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// WAV numbers are little-endian. Each byte is widened before its shift, since a byte of 0x80 or
// more shifted by 24 would not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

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
  bool haveFormat = false;
  std::array<unsigned char, 8> head{};
  while (in.read(reinterpret_cast<char*>(head.data()), 8)) {
    const std::uint32_t size = U32(head.data() + 4);
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), 16)) break;
      format.channels = U16(fmt.data() + 2);
      format.frequency = static_cast<int>(U32(fmt.data() + 4));
      format.frameBytes = U16(fmt.data() + 12);
      // Without a stored frame size it is derived from the bits per sample: 16 bits in stereo give
      // 16 / 8 * 2 = 4 bytes.
      if (format.frameBytes == 0) format.frameBytes = U16(fmt.data() + 14) / 8 * format.channels;
      // WavFormat::Seconds divides by frameBytes and frequency, so neither may be zero.
      if (format.channels <= 0 || format.frequency <= 0 || format.frameBytes <= 0) {
        reason = "unusable format";
        return false;
      }
      haveFormat = true;
      // Chunks are padded to an even length: with size 17, 16 bytes are already read and 17 - 16 +
      // 1 = 2 are skipped.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      if (!haveFormat) break;
      // A writer that streamed the file may leave the size unset; the file has the rest.
      const std::uint64_t rest = fileBytes - static_cast<std::uint64_t>(in.tellg());
      format.dataBytes = size < rest ? size : rest;
      return true;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  reason = haveFormat ? "no sound data" : "no format chunk";
  return false;
}

}  // namespace engine
