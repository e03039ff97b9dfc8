#pragma once
// A label: a string drawn with the bundled font (DejaVu Sans), a size in
// canvas units, an alignment in its rectangle and a colour; with richText the
// markup of rich_text.h applies, including links, which FindIntersectingLink
// finds under a screen point.

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

class Camera;

class Text : public Graphic {
 public:
  /// The string shown (with markup when richText is set).
  std::string text;
  float fontSize = 28;  ///< canvas units (glyph height)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  /// Break lines at the rectangle's width; off, lines run on past it.
  bool wrap = true;
  float lineSpacing = 1.0f;

  void DrawUi(UiDrawContext& ctx) override;

  /// Index (0-based, in order of appearance) of the link under `screenPoint`,
  /// or -1 when the point is on no link.
  int FindIntersectingLink(Vec2 screenPoint) const;
  /// The id written in the link tag, e.g. "privacy" for <link="privacy">; "" when out of range.
  std::string LinkId(int index) const;
  /// Number of links in the text.
  int LinkCount() const;
  /// The lines as laid out now (for tests and tools).
  const std::vector<TextPiece>& Layout() const;

 private:
  // The last layout and what it was made from: labels rarely change between frames.
  struct Cache {
    std::string text;
    float fontSize = -1, lineSpacing = 0, scale = 0;
    bool richText = false, wrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    UiRect rect;
    std::vector<TextPiece> pieces;
  };
  mutable Cache cache_;
};

/// Text utilities in the engine API's style.
struct TextUtilities {
  /// Link under `position` (pixels, z ignored) of `text`; `camera` is unused for
  /// overlay canvases and may be null. -1 when none.
  static int FindIntersectingLink(const Text* text, const Vec3& position, const Camera* camera);
};

}  // namespace engine
