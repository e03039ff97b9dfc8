#pragma once
// A 2D texture: RGBA8 pixels kept on the CPU and uploaded to the GPU by the
// renderer when first drawn (and again after SetPixels/Apply). Shared by
// std::shared_ptr between materials and sprites.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

class Texture2D {
 public:
  Texture2D(int width, int height, std::string name = "Texture");

  /// Loads a PNG or JPEG; nullptr (after a log line naming the file) when it cannot be read.
  static std::shared_ptr<Texture2D> Load(const std::string& path);
  /// A texture whose pixels `paint` fills the first time anything reads or
  /// changes them (drawing it, GetPixel, SetPixel...): art made by code costs
  /// nothing in a run that never shows it, such as a headless one.
  static std::shared_ptr<Texture2D> Deferred(int width, int height, std::string name,
                                             std::function<void(Texture2D&)> paint);
  /// A texture of one colour, `size` × `size` pixels.
  static std::shared_ptr<Texture2D> Solid(const Color& color, int size = 1, std::string name = "Solid");

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Rows from the top, 4 bytes a pixel.
  const std::vector<std::uint8_t>& pixels() const {
    Realise();
    return pixels_;
  }
  void SetPixel(int x, int y, const Color& c);
  /// Replaces every pixel from `rgba` (rows from the top, 4 bytes a pixel);
  /// `bytes` must be width × height × 4, or nothing changes.
  void SetPixels(const std::uint8_t* rgba, std::size_t bytes);
  Color GetPixel(int x, int y) const;
  /// Marks the pixels changed; the GPU copy is refreshed at the next draw.
  void Apply() { ++version_; }
  /// Changes with every Apply (the GPU cache compares it).
  std::uint64_t version() const { return version_; }

 private:
  // Runs a deferred paint once; const because reading is what asks for it.
  void Realise() const;

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::function<void(Texture2D&)> paint_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
