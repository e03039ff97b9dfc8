#pragma once
// The objects layer's side of the interface's DoorControl: installed for the
// run by every door and closet as it sets up.

namespace ravo_games {

/// Makes the interface's door and closet buttons work these doors (idempotent).
void InstallHudDoorControl();

}  // namespace ravo_games
