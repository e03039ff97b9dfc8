#include "scenes/character_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/run.h"

namespace scenes {

namespace {

using engine::Color;

constexpr int kSize = 192;

struct Look {
  const char* name;
  Color backdrop;
  Color skin;
  Color hair;
  Color shirt;
  enum class Hair { Long, Short, Bun } hair_style;
};

const Look kLooks[] = {
    {"Ada", Color::FromBytes(236, 176, 84), Color::FromBytes(244, 206, 172), Color::FromBytes(176, 62, 40),
     Color::FromBytes(52, 128, 96), Look::Hair::Long},
    {"Ben", Color::FromBytes(96, 156, 220), Color::FromBytes(198, 140, 100), Color::FromBytes(44, 34, 30),
     Color::FromBytes(214, 86, 70), Look::Hair::Short},
    {"Cleo", Color::FromBytes(176, 120, 210), Color::FromBytes(236, 190, 150), Color::FromBytes(240, 210, 120),
     Color::FromBytes(58, 84, 150), Look::Hair::Bun},
};

// std::hypot's float overload, without its call into libm: the same value
// (the exact sum of squares in double, rounded once), and the portraits are
// painted when the scene loads, some 200 000 lengths, so the call showed.
float Length(float x, float y) {
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

// Signed distances in pixels (negative inside).
float Circle(float x, float y, float cx, float cy, float r) { return Length(x - cx, y - cy) - r; }
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float k = Length((x - cx) / rx, (y - cy) / ry);
  return (k - 1.0f) * std::min(rx, ry);
}
float Box(float x, float y, float cx, float cy, float hx, float hy, float round) {
  const float qx = std::fabs(x - cx) - hx + round, qy = std::fabs(y - cy) - hy + round;
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

// Paints `c` over `out` where `distance` < 0, with a one-pixel soft edge.
void Paint(Color& out, float distance, const Color& c) {
  const float cover = std::clamp(0.5f - distance, 0.0f, 1.0f) * c.a;
  if (cover <= 0) return;
  // Straight alpha: blend the colours by their weights, so edges over the
  // transparent corners keep their colour instead of darkening.
  const float below = out.a * (1.0f - cover);
  const float alpha = cover + below;
  out = Color((c.r * cover + out.r * below) / alpha, (c.g * cover + out.g * below) / alpha,
              (c.b * cover + out.b * below) / alpha, alpha);
}

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Each shape is worked out only near it: farther than kReach pixels outside a
// shape's box its distance is more than half a pixel and Paint would leave the
// pixel as it is (the portraits are painted as a scene loads, some 20 shapes
// for each of 37 000 pixels, and most shapes are small).
constexpr float kReach = 3;
bool Near(float x, float y, float cx, float cy, float hx, float hy) {
  return std::fabs(x - cx) <= hx + kReach && std::fabs(y - cy) <= hy + kReach;
}
// An ellipse's distance is scaled by its shorter radius: its box grows to match.
bool NearEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float grow = 1.0f + kReach / std::min(rx, ry);
  return std::fabs(x - cx) <= rx * grow && std::fabs(y - cy) <= ry * grow;
}

Color Pixel(const Look& look, float x, float y) {
  // y grows downwards here, as the texture's rows do.
  const float cx = kSize * 0.5f;
  Color out = Color::clear();
  const float backdrop = Circle(x, y, cx, cx, kSize * 0.47f);
  if (backdrop >= 0.5f) return out;  // outside the backdrop nothing is painted but clipped shapes
  Paint(out, backdrop, look.backdrop);
  Paint(out, Circle(x, y, cx, cx, kSize * 0.40f), Shade(look.backdrop, 1.12f));
  const float headY = kSize * 0.42f, headR = kSize * 0.2f;
  // Hair behind the head.
  if (look.hair_style == Look::Hair::Long && Near(x, y, cx, headY + 22, headR + 10, headR + 26))
    Paint(out, Box(x, y, cx, headY + 22, headR + 10, headR + 26, 30), look.hair);
  if (look.hair_style == Look::Hair::Bun && Near(x, y, cx, headY - headR - 8, 20, 20))
    Paint(out, Circle(x, y, cx, headY - headR - 8, 20), look.hair);
  // Shoulders, clipped to the backdrop.
  if (NearEllipse(x, y, cx, kSize * 0.98f, kSize * 0.36f, kSize * 0.3f))
    Paint(out, std::max(Ellipse(x, y, cx, kSize * 0.98f, kSize * 0.36f, kSize * 0.3f), backdrop), look.shirt);
  if (NearEllipse(x, y, cx, kSize * 0.98f, kSize * 0.12f, kSize * 0.3f))
    Paint(out, std::max(Ellipse(x, y, cx, kSize * 0.98f, kSize * 0.12f, kSize * 0.3f), backdrop),
          Shade(look.shirt, 0.8f));
  if (Near(x, y, cx, headY + headR + 6, 11, 14))
    Paint(out, Box(x, y, cx, headY + headR + 6, 11, 14, 4), Shade(look.skin, 0.9f));  // neck
  if (NearEllipse(x, y, cx, headY, headR * 0.92f, headR)) Paint(out, Ellipse(x, y, cx, headY, headR * 0.92f, headR), look.skin);
  if (Near(x, y, cx - headR * 0.95f, headY + 4, 7, 7))
    Paint(out, Circle(x, y, cx - headR * 0.95f, headY + 4, 7), Shade(look.skin, 0.94f));  // ears
  if (Near(x, y, cx + headR * 0.95f, headY + 4, 7, 7))
    Paint(out, Circle(x, y, cx + headR * 0.95f, headY + 4, 7), Shade(look.skin, 0.94f));
  // Hair over the forehead.
  if (NearEllipse(x, y, cx, headY - 6, headR * 1.02f, headR * 0.86f)) {
    const float cap = std::max(Ellipse(x, y, cx, headY - 6, headR * 1.02f, headR * 0.86f), y - (headY - headR * 0.35f));
    Paint(out, cap, look.hair);
  }
  if (look.hair_style == Look::Hair::Short && NearEllipse(x, y, cx + 12, headY - headR * 0.5f, 18, 9))
    Paint(out, Ellipse(x, y, cx + 12, headY - headR * 0.5f, 18, 9), look.hair);
  // Eyes, cheeks and a smile: all within the face's lower half.
  if (!Near(x, y, cx, headY + 15, 27, 14)) return out;
  const Color eye = Color::FromBytes(40, 34, 44);
  Paint(out, Circle(x, y, cx - 13, headY + 4, 4.2f), eye);
  Paint(out, Circle(x, y, cx + 13, headY + 4, 4.2f), eye);
  Paint(out, Circle(x, y, cx - 12, headY + 3, 1.3f), Color::white());
  Paint(out, Circle(x, y, cx + 14, headY + 3, 1.3f), Color::white());
  const Color cheek(0.95f, 0.45f, 0.45f, 0.35f);
  Paint(out, Circle(x, y, cx - 21, headY + 15, 6), cheek);
  Paint(out, Circle(x, y, cx + 21, headY + 15, 6), cheek);
  const float smile = std::max(std::fabs(Circle(x, y, cx, headY + 10, 12)) - 1.6f, (headY + 16) - y);
  Paint(out, smile, Color::FromBytes(120, 50, 50));
  return out;
}

// `paper` shows through the transparent corners (clear for sprites; a solid
// colour for textures of opaque models, which do not blend). Painted when first
// shown or read: a headless run never pays for it.
std::shared_ptr<engine::Texture2D> Draw(const Look& look, const Color& paper) {
  return engine::Texture2D::Deferred(kSize, kSize, look.name, [look = &look, paper](engine::Texture2D& texture) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Color c = paper;
        const Color art = Pixel(*look, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        Paint(c, art.a > 0 ? -1.0f : 1.0f, Color(art.r, art.g, art.b, art.a));
        texture.SetPixel(x, y, c);
      }
    texture.Apply();
  });
}

struct CharacterArt {
  std::vector<std::shared_ptr<engine::Texture2D>> textures;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  CharacterArt() {
    for (const Look& look : kLooks) {
      textures.push_back(Draw(look, Color::FromBytes(238, 230, 214)));
      sprites.push_back(engine::Sprite::Create(Draw(look, Color::clear()), look.name));
    }
  }
};

}  // namespace

const std::vector<std::shared_ptr<engine::Texture2D>>& CharacterTextures() {
  return engine::Run::Current().State<CharacterArt>().textures;
}

const std::vector<std::shared_ptr<engine::Sprite>>& CharacterSprites() {
  return engine::Run::Current().State<CharacterArt>().sprites;
}

}  // namespace scenes
