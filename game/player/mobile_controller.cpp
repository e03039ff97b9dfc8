/*
 * Reads joystick axes through weak references, turning a missing stick into 0 so callers can
 * multiply without testing for null.
 */
#include "game/player/mobile_controller.h"

namespace ravo_games {

float MobileController::VerticalOf(const engine::WeakRef<engine::Joystick>& stick) {
  const engine::Joystick* j = stick.Get();
  return j ? j->Vertical() : 0.0f;
}

float MobileController::HorizontalOf(const engine::WeakRef<engine::Joystick>& stick) {
  const engine::Joystick* j = stick.Get();
  return j ? j->Horizontal() : 0.0f;
}

}  // namespace ravo_games
