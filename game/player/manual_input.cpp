/*
 * Passes the walking and turning wishes from the shared record to the CharacterController found on
 * waking; the record's other fields are not copied.
 */
#include "game/player/manual_input.h"

#include "engine/core/game_object.h"
#include "engine/core/check.h"
#include "game/player/character_controller.h"
#include "game/player/virtual_input_manager.h"

namespace ravo_games {

void ManualInput::Awake() {
  cc = gameObject()->GetComponent<CharacterController>();
  KH_CHECK(cc.Get(), "ManualInput stands beside a CharacterController");
}

void ManualInput::Update() {
  CharacterController* body = cc.Get();
  // The weak reference may have lapsed since Awake; the frame is then skipped.
  if (!body) return;
  VirtualInputManager* input = VirtualInputManager::Instance();
  body->Move = input->MoveForward;
  body->Rotate = input->Rotate;
}

}  // namespace ravo_games
