#pragma once
// Rich text: the markup of UI labels and its layout into lines.
//
// Tags: <b> </b>, <i> </i> (drawn upright), <u> </u>, <color=#rrggbb[aa]> or
// <color=name> </color>, <size=N> </size> (N in canvas units), <link="id"> or
// <link=id> </link>, <br>. A tag that is not understood stays in the text as
// written. Links are numbered from 0 in the order they open.

#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"

struct ImFont;

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  float size = 0;  ///< canvas units; 0 means the label's size
  bool bold = false;
  bool underline = false;
  int link = -1;   ///< index of the enclosing link, or -1
};

struct ParsedText {
  std::vector<TextRun> runs;
  std::vector<std::string> linkIds;  ///< by link index
};

ParsedText ParseRichText(const std::string& source, bool richText, const Color& baseColor);

/// Nine ways to place text in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A piece of one line with one style, placed on screen.
struct TextPiece {
  std::string text;
  UiRect rect;      ///< pixels, bottom-left origin
  Color color;
  float pixelSize;  ///< glyph height in pixels
  bool bold;
  bool underline;
  int link;
};

struct TextLayoutParams {
  float pixelSize = 14;     ///< the label's size in pixels
  float pixelScale = 1;     ///< pixels per canvas unit (for <size>)
  float lineSpacing = 1.0f; ///< multiplies the line height
  bool wrap = true;         ///< break lines at the rectangle's width
  TextAnchor alignment = TextAnchor::UpperLeft;
};

/// Lays `text` out inside `rect` with `font`'s metrics.
std::vector<TextPiece> LayoutText(const ParsedText& text, const ImFont& font, const UiRect& rect,
                                  const TextLayoutParams& params);

}  // namespace engine
