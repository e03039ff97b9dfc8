#pragma once
// Reads the current GL framebuffer and writes PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels, rows top to bottom.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Reads the bound framebuffer (a GL context must be current). Rows come out
/// top to bottom, as a PNG stores them.
PixelImage ReadFramebuffer(int width, int height);
/// Writes `image` as a PNG; false (after a log line naming the path) on failure.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace engine
