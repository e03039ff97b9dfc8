/*
 * Overwrites the forward, backward and jump fields with the current key states each frame, so
 * releasing a key clears its field at the next update.
 */
#include "game/player/keyboard_input.h"

#include "engine/platform/input.h"
#include "game/player/virtual_input_manager.h"

namespace ravo_games {

void KeyboardInput::Update() {
  VirtualInputManager* input = VirtualInputManager::Instance();
  input->MoveForward = engine::Input::GetKey(engine::KeyCode::W);
  input->MoveBackward = engine::Input::GetKey(engine::KeyCode::S);
  input->Jump = engine::Input::GetKey(engine::KeyCode::Space);
}

}  // namespace ravo_games
