/*
 * Draws a label and answers which link lies under a point, both from one cached layout. Layout()
 * parses and places the text again only when an input differs from the cached copy; DrawUi and
 * FindIntersectingLink read its pieces, so hits match what is drawn.
 */
#include "engine/ui/text.h"

#include <imgui.h>

#include "engine/core/run.h"
#include "engine/ui/ui_system.h"

namespace engine {

const std::vector<TextPiece>& Text::Layout() const {
  const ImFont* font = UISystem::Of(Run::Current()).Font();
  const RectTransform* rt = rectTransform();
  const float scale = rt ? rt->PixelScale() : 1.0f;
  const UiRect rect = ScreenRect();
  Cache& c = cache_;
  // The rectangle is part of the key because pieces hold absolute screen positions: moving a label
  // needs a new layout even at the same size.
  if (c.text == text && c.fontSize == fontSize && c.lineSpacing == lineSpacing && c.scale == scale &&
      c.richText == richText && c.wrap == wrap && c.alignment == alignment && c.rect.min == rect.min &&
      c.rect.max == rect.max)
    return c.pieces;
  c = Cache{text, fontSize, lineSpacing, scale, richText, wrap, alignment, rect, {}};
  if (!font) return c.pieces;
  TextLayoutParams p;
  p.pixelSize = fontSize * scale;
  p.pixelScale = scale;
  p.lineSpacing = lineSpacing;
  p.wrap = wrap;
  p.alignment = alignment;
  // Parsed with white rather than the label's colour, so colour and tint can change without a new
  // layout; DrawUi multiplies them in.
  c.pieces = LayoutText(ParseRichText(text, richText, Color::white()), *font, rect, p);
  return c.pieces;
}

void Text::DrawUi(UiDrawContext& ctx) {
  const Color tintColor = DrawColor();
  if (tintColor.a <= 0.0f || text.empty() || !ctx.font) return;
  for (const TextPiece& piece : Layout()) {
    // Pieces carry the markup's colour (white when none); the label's colour multiplies it.
    const ImU32 col = (piece.color * tintColor).ToPackedABGR();
    // With the origin at the bottom left, max.y is the top edge, where AddText starts.
    ImVec2 at(ctx.X(piece.rect.min.x), ctx.Y(piece.rect.max.y));
    const char* b = piece.text.data();
    const char* e = b + piece.text.size();
    ctx.list->AddText(ctx.font, piece.pixelSize, at, col, b, e);
    if (piece.bold) ctx.list->AddText(ctx.font, piece.pixelSize, ImVec2(at.x + 1, at.y), col, b, e);
    if (piece.underline) {
      float y = ctx.Y(piece.rect.min.y) - piece.pixelSize * 0.08f;
      ctx.list->AddLine(ImVec2(at.x, y), ImVec2(ctx.X(piece.rect.max.x), y), col, std::max(1.0f, piece.pixelSize * 0.06f));
    }
  }
}

int Text::FindIntersectingLink(Vec2 screenPoint) const {
  for (const TextPiece& piece : Layout())
    if (piece.link >= 0 && piece.rect.Contains(screenPoint)) return piece.link;
  return -1;
}

std::string Text::LinkId(int index) const {
  // Parses again rather than reading pieces, so a link with no visible text still has its id and
  // keeps its number.
  auto parsed = ParseRichText(text, richText, Color::white());
  if (index < 0 || index >= static_cast<int>(parsed.linkIds.size())) return {};
  return parsed.linkIds[static_cast<std::size_t>(index)];
}

int Text::LinkCount() const { return static_cast<int>(ParseRichText(text, richText, Color::white()).linkIds.size()); }

int TextUtilities::FindIntersectingLink(const Text* text, const Vec3& position, const Camera* /*camera*/) {
  return text ? text->FindIntersectingLink(Vec2(position.x, position.y)) : -1;
}

}  // namespace engine
