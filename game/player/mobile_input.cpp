/*
 * Copies both held flags unchanged, so a stick that is pressed but centred still counts as a wish
 * to walk or turn.
 */
#include "game/player/mobile_input.h"

#include "game/player/mobile_controller.h"
#include "game/player/virtual_input_manager.h"

namespace ravo_games {

void MobileInput::Update() {
  VirtualInputManager* input = VirtualInputManager::Instance();
  MobileController* mc = MobileController::Instance();
  input->MoveForward = mc->Move;
  input->Rotate = mc->Rotate;
}

}  // namespace ravo_games
