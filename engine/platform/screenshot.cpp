/*
 * Copies the bound framebuffer into memory as RGBA and encodes such an image as a PNG file.
 */
#include "engine/platform/screenshot.h"

#include "engine/platform/gl_library.h"
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  gl().glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl().glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
  // comes from row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  return image;
}

bool WritePng(const std::string& path, const PixelImage& image) {
  // An empty image fails before the encoder is called. The stride is width * 4 because rows are
  // packed without padding.
  if (image.width <= 0 || image.height <= 0 ||
      !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
