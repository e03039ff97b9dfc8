/*
 * Builds RGBA8 pixel buffers from a decoded file, a flat colour or a paint callback held back
 * until the pixels are needed. SetPixel, SetPixels and GetPixel go through Realise first, since a
 * deferred texture has its size but an empty buffer until then. Writes leave version_ alone, so a
 * batch of edits ends with Apply.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// pixels_ is declared after width_ and height_, so it is sized from the clamped values: 0 x 5
// becomes 1 x 5, 20 bytes of opaque white.
Texture2D::Texture2D(int width, int height, std::string name)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, so the copy below can count four bytes a
  // pixel.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("Texture: cannot read " + path);
    return nullptr;
  }
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // The dot must follow the last slash: a.b/wood stays wood, and art/wood.png becomes wood too.
  if (dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash)) name = name.substr(0, name.find_last_of('.'));
  auto t = std::make_shared<Texture2D>(w, h, name);
  std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, t->pixels_.begin());
  stbi_image_free(data);
  return t;
}

std::shared_ptr<Texture2D> Texture2D::Deferred(int width, int height, std::string name,
                                               std::function<void(Texture2D&)> paint) {
  // Made 1 x 1 and then given its size, so that no pixels are filled only to be dropped.
  auto t = std::make_shared<Texture2D>(1, 1, std::move(name));
  t->width_ = std::max(1, width);
  t->height_ = std::max(1, height);
  t->pixels_.clear();
  t->pixels_.shrink_to_fit();
  t->paint_ = std::move(paint);
  return t;
}

void Texture2D::Realise() const {
  if (!paint_) return;
  // Moved out and cleared before the call, because a SetPixel inside paint re-enters Realise and
  // would otherwise start painting again.
  auto paint = std::move(paint_);
  paint_ = nullptr;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
  paint(const_cast<Texture2D&>(*this));
}

std::shared_ptr<Texture2D> Texture2D::Solid(const Color& color, int size, std::string name) {
  auto t = std::make_shared<Texture2D>(size, size, std::move(name));
  for (int y = 0; y < t->height_; ++y)
    for (int x = 0; x < t->width_; ++x) t->SetPixel(x, y, color);
  return t;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Realise();
  std::uint32_t p = c.ToPackedABGR();
  auto* px = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  px[0] = static_cast<std::uint8_t>(p & 0xff);
  px[1] = static_cast<std::uint8_t>((p >> 8) & 0xff);
  px[2] = static_cast<std::uint8_t>((p >> 16) & 0xff);
  px[3] = static_cast<std::uint8_t>((p >> 24) & 0xff);
}

void Texture2D::SetPixels(const std::uint8_t* rgba, std::size_t bytes) {
  // Comes before the size check, which an unpainted, empty buffer would fail.
  Realise();
  if (!rgba || bytes != pixels_.size()) return;
  std::copy(rgba, rgba + bytes, pixels_.begin());
}

Color Texture2D::GetPixel(int x, int y) const {
  // Reads clamp to the nearest edge pixel, whereas SetPixel drops coordinates outside.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  Realise();
  const auto* px = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return Color::FromBytes(px[0], px[1], px[2], px[3]);
}

}  // namespace engine
