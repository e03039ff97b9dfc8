#pragma once
// A rectangle filled with a sprite (or with its colour alone), optionally with
// rounded corners.

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A picture for the UI: a texture and the part of it shown.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Vec2 uvMin{0, 0};  ///< 0..1 from the texture's top-left
  Vec2 uvMax{1, 1};

  /// The whole of `texture`, named `name` (the texture's name when empty).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
};

class Image : public Graphic {
 public:
  /// Shown stretched over the rectangle, multiplied by the colour; null: colour only.
  std::shared_ptr<Sprite> sprite;
  /// Keeps the sprite's width-to-height ratio inside the rectangle.
  bool preserveAspect = false;
  /// Rounded corners, canvas units (0: square).
  float cornerRadius = 0;

  void DrawUi(UiDrawContext& ctx) override;
};

}  // namespace engine
