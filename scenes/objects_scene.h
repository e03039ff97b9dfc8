#pragma once
// The showroom ("Objects"): one room with one of each interactive object (a
// room door, the exit door, a two-door closet, a mixed cabinet, a chest of
// drawers, a sofa with pillows, a lidded box) and keys hidden in four of
// them, the player, the on-screen sticks and the interaction HUD. For testers
// and screenshots; its levels all need two keys and start in the room, and its
// exit door stores the reached level like the game's (run it with its own
// --prefs file to keep the game's progress apart).

namespace scenes {
void BuildObjectsScene();
}
