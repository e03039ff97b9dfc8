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
// lets held keys press and push the joystick (each its own way, summed and
// made unit length), with the same press and release notifications as a pointer.

#include <cstdint>
#include <vector>

#include "engine/platform/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

/// What an on-screen joystick drives in the game.
enum class JoystickUsedFor : std::int32_t { Movment = 0, Rotation = 1 };

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };

/// A key that pushes a joystick while it is held, and which way (x right, y up).
struct JoystickKey {
  KeyCode key = KeyCode::None;
  Vec2 push{0, 0};
};
/// W/A/S/D as the four ways, and the arrow keys likewise.
std::vector<JoystickKey> WasdKeys();
std::vector<JoystickKey> ArrowKeys();

class Joystick : public Graphic, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  /// How far the handle may travel, in pad radii. [Limit: > 0]
  float handleRange = 1.0f;
  /// Deflections below this (0..1) read as 0.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  JoystickUsedFor joystickUsedFor = JoystickUsedFor::Movment;
  /// Keys that drive this joystick on desktop; none by default.
  std::vector<JoystickKey> keys;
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
