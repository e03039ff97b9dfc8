#pragma once
// Colours: four floats, red, green, blue, alpha, normally 0..1 (values above 1
// are allowed and clamped only when drawn).

#include <cstdint>
#include <string>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  /// From 0..255 channels.
  static constexpr Color FromBytes(int r8, int g8, int b8, int a8 = 255) {
    return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f, static_cast<float>(b8) / 255.0f,
            static_cast<float>(a8) / 255.0f};
  }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  constexpr bool operator==(const Color&) const = default;

  /// Packed 0xAABBGGRR (the UI draw lists' order), channels clamped to 0..1.
  std::uint32_t ToPackedABGR() const;
  /// "RGBA(0.100, 0.200, 0.300, 1.000)", as colours are written to the log.
  std::string ToString() const;
};

/// Parses "#rgb", "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHtmlColor(const std::string& text, Color& out);

}  // namespace engine
