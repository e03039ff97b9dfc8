/*
 * Draws a widget's rectangle as a tinted texture or a plain colour fill, and wraps textures as
 * sprites.
 */
#include "engine/ui/image.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  // The name must be read before the next line moves the texture away.
  s->name = name.empty() && texture ? texture->name() : std::move(name);
  s->texture = std::move(texture);
  return s;
}

void Image::DrawUi(UiDrawContext& ctx) {
  UiRect r = ScreenRect();
  Color c = DrawColor();
  // Returning on an empty rectangle also keeps the aspect division below from dividing by zero.
  if (c.a <= 0.0f || r.width() <= 0 || r.height() <= 0) return;
  const ImU32 col = c.ToPackedABGR();
  const float radius = std::min(cornerRadius * rectTransform()->PixelScale(), std::min(r.width(), r.height()) * 0.5f);
  if (sprite && sprite->texture) {
    if (preserveAspect) {
      const Vec2 uvSpan = sprite->uvMax - sprite->uvMin;
      float aspect = (uvSpan.x * static_cast<float>(sprite->texture->width())) /
                     std::max(1e-6f, uvSpan.y * static_cast<float>(sprite->texture->height()));
      Vec2 size = r.size();
      // Shrinks whichever side is too long. A 200x100 texture shown whole has aspect 2; in a
      // 100x100 rectangle the height becomes 50, and the result is centred.
      if (size.x / size.y > aspect) size.x = size.y * aspect;
      else size.y = size.x / aspect;
      Vec2 c0 = r.center() - size * 0.5f;
      r = UiRect{c0, c0 + size};
    }
    // Draw lists run top-down, so the rectangle's max.y gives the top-left corner and min.y the
    // bottom-right.
    ImVec2 a(ctx.X(r.min.x), ctx.Y(r.max.y)), b(ctx.X(r.max.x), ctx.Y(r.min.y));
    ImTextureID tex = ctx.Use(sprite->texture);
    ImVec2 uv0(sprite->uvMin.x, sprite->uvMin.y), uv1(sprite->uvMax.x, sprite->uvMax.y);
    if (radius > 0.5f) ctx.list->AddImageRounded(tex, a, b, uv0, uv1, col, radius);
    else ctx.list->AddImage(tex, a, b, uv0, uv1, col);
  } else {
    ctx.list->AddRectFilled(ImVec2(ctx.X(r.min.x), ctx.Y(r.max.y)), ImVec2(ctx.X(r.max.x), ctx.Y(r.min.y)), col, radius);
  }
}

}  // namespace engine
