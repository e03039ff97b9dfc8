#pragma once
// An on-screen joystick: a round pad whose handle follows the pointer within
// its radius. Horizontal and Vertical run from -1 to 1 (right and up positive)
// while pressed and are 0 once released.
//
// Press and release are the virtual OnPointerDown and OnPointerUp. A game
// extends them by deriving and doing its own work first, then calling the
// joystick's own handling:
//
//   void OnPointerDown(engine::PointerEventData& e) override {
//     /* the game's reaction to the press */
//     engine::Joystick::OnPointerDown(e);
//   }
//
// `joystickUsedFor` tells the game what a joystick drives. On desktop, `keys`
// lets W/A/S/D or the arrow keys press and push the joystick, with the same
// press and release notifications as a pointer.

#include <cstdint>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

/// What an on-screen joystick drives in the game.
enum class JoystickUsedFor : std::int32_t { Movment = 0, Rotation = 1 };

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };
enum class JoystickKeys { None, WASD, Arrows };

class Joystick : public Graphic, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  /// How far the handle may travel, in pad radii. [Limit: > 0]
  float handleRange = 1.0f;
  /// Deflections below this (0..1) read as 0.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  JoystickUsedFor joystickUsedFor = JoystickUsedFor::Movment;
  /// Keys that drive this joystick on desktop.
  JoystickKeys keys = JoystickKeys::None;
  Color handleColor{1, 1, 1, 0.85f};
  /// Handle diameter as a fraction of the pad's. [Limit: 0..1]
  float handleSize = 0.45f;

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return Vec2(Horizontal(), Vertical()); }
  bool IsPressed() const { return pressed_; }

  /// Press notification: the pointer went down on the pad.
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  /// Release notification: the pointer that pressed went up.
  void OnPointerUp(PointerEventData& eventData) override;

  void Update() override;
  void OnDisable() override;
  void DrawUi(UiDrawContext& ctx) override;
  /// Hits inside the round pad only.
  bool Raycast(Vec2 screenPoint) const override;

 private:
  Vec2 input_{0, 0};
  bool pressed_ = false;
  bool keyDriven_ = false;
};

}  // namespace engine
