#pragma once
// The game scene (build index 1): a small room with three level start points,
// the player, the level manager and the in-game interface. The real house
// replaces the room later; the level flow and the interface stay as they are.

namespace scenes {
void BuildGameScene();
}
