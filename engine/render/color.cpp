/*
 * Packs colours into 32-bit integers, prints them as text and parses "#" hex strings. Packing
 * clamps and rounds the float channels, while printing shows them unclamped.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp keeps the result within 8 bits, so no
// channel spills into its neighbour when packed.
std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::uint32_t Color::ToPackedABGR() const { return (Byte(a) << 24) | (Byte(b) << 16) | (Byte(g) << 8) | Byte(r); }

std::string Color::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                static_cast<double>(b), static_cast<double>(a));
  return buf;
}

bool ParseHtmlColor(const std::string& text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  std::string h = text.substr(1);
  // Checked before any conversion, so Hex's -1 never enters the sums and out stays untouched on
  // failure.
  for (char c : h)
    if (Hex(c) < 0) return false;
  auto pair = [&](std::size_t i) { return Hex(h[i]) * 16 + Hex(h[i + 1]); };
  if (h.size() == 3) {
    // Times 17 doubles the digit: 8 gives 136, the same as 88 in hex.
    out = Color::FromBytes(Hex(h[0]) * 17, Hex(h[1]) * 17, Hex(h[2]) * 17);
    return true;
  }
  if (h.size() == 6 || h.size() == 8) {
    out = Color::FromBytes(pair(0), pair(2), pair(4), h.size() == 8 ? pair(6) : 255);
    return true;
  }
  return false;
}

}  // namespace engine
