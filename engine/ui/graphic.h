#pragma once
// Base of the widgets that draw (Image, Text, Joystick) and of what the
// pointer can hit: a visible widget with raycastTarget set takes the pointer
// over its rectangle, the topmost one (drawn last) first.

#include <memory>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class UISystem;

/// What a widget draws into, handed out by the UI system each frame.
struct UiDrawContext {
  ImDrawList* list = nullptr;        ///< the widget layer, in drawing order
  ImDrawList* foreground = nullptr;  ///< over every canvas (open dropdown lists)
  ImFont* font = nullptr;
  float screenHeight = 0;  ///< pixels; draw lists run top-down, the UI bottom-up
  /// Textures drawn this frame, by the ImTextureID given to the draw list.
  std::unordered_map<const void*, std::shared_ptr<Texture2D>>* textures = nullptr;
  /// The draw-list id of `texture`, kept alive until the frame is drawn.
  void* Use(const std::shared_ptr<Texture2D>& texture) const {
    if (textures) (*textures)[texture.get()] = texture;
    return texture.get();
  }
  /// Screen point (bottom-left origin) to draw-list coordinates.
  float X(float x) const { return x; }
  float Y(float y) const { return screenHeight - y; }
};

/// Components that draw in the UI pass (Graphic, Dropdown) implement this.
struct IUiDrawable {
  virtual ~IUiDrawable() = default;
  virtual void DrawUi(UiDrawContext& ctx) = 0;
};

class Graphic : public Component, public IUiDrawable {
 public:
  /// Colour of the widget; multiplies its sprite or text.
  Color color = Color::white();
  /// Takes the pointer over its rectangle (and so hides what lies under it).
  bool raycastTarget = true;

  void Awake() override;
  /// The rectangle on screen (pixels).
  UiRect ScreenRect() const;
  /// The widget's RectTransform; one is added when the object has none yet.
  RectTransform* rectTransform() const;
  /// Colour multiplied in by a Selectable's state (normal, pressed, disabled).
  Color tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }
  /// color × tint, as drawn.
  Color DrawColor() const { return color * tint_; }
  /// True when `screenPoint` hits the widget (its rectangle by default).
  virtual bool Raycast(Vec2 screenPoint) const;

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
