#pragma once
// The on-screen joystick as the game uses it: a press or release first sets
// or clears the MobileController flag that `joystickUsedFor` names, then the
// joystick's own handling runs. Letting go of the stick by disabling it (the
// interface hides the sticks at a catch or a passage) clears the flag too, so
// the body cannot keep walking on a stick nobody holds.

#include "engine/ui/joystick.h"

class GameJoystick : public engine::Joystick {
 public:
  /// Small wobbles of a thumb at rest read as 0.
  static constexpr float kDeadZone = 0.1f;

  GameJoystick() { deadZone = kDeadZone; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  void SetFlag(bool held, bool createController);
};
