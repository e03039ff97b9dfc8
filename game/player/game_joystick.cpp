#include "game/player/game_joystick.h"

#include "engine/core/run.h"
#include "game/player/mobile_controller.h"

void GameJoystick::SetFlag(bool held, bool createController) {
  // While the scene is torn down the controller may already be gone; a
  // disable must not make a new one then.
  ravo_games::MobileController* mc = createController ? ravo_games::MobileController::Instance()
                                                      : engine::FindObjectOfType<ravo_games::MobileController>();
  if (!mc) return;
  if (joystickUsedFor == JoystickUsedFor::Movment) mc->Move = held;
  if (joystickUsedFor == JoystickUsedFor::Rotation) mc->Rotate = held;
}

void GameJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  SetFlag(true, true);
  engine::Joystick::OnPointerDown(eventData);
}

void GameJoystick::OnPointerUp(engine::PointerEventData& eventData) {
  SetFlag(false, true);
  engine::Joystick::OnPointerUp(eventData);
}

void GameJoystick::OnDisable() {
  if (IsPressed()) SetFlag(false, false);
  engine::Joystick::OnDisable();
}
