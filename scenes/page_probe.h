#pragma once
// What a page or a tester may read of the running game, as plain values: the
// browser page's hooks (web/page_hooks.cpp) answer from these, so the page sees
// the game only through the scenes.

#include <string>

namespace scenes {

/// "x y z yaw move rotate" of the player (metres, degrees, the two sticks held:
/// 0 or 1), or "" when the scene has no player.
std::string PlayerProbe();
/// The level the game scene plays (its level manager's), or -1 outside it.
int PlayingLevel();
/// The address the privacy screen's link `index` opens; "" beyond the table.
std::string PrivacyPageAddress(int index);
/// Where the scene object at `path` is seen: a shown object's name, then its
/// children's ("Bedroom Chest/Drawer0/Front"). "x y depth wx wy wz": its middle
/// (its collider's, else its own position) in screen pixels from the top-left,
/// metres in front of the main camera, and in the world; "" when there is no
/// such object or camera, or the object is behind the camera.
std::string ObjectOnScreen(const std::string& path);
/// The keys the player holds in this level, or -1 outside the game scene.
int KeysHeld();

}  // namespace scenes
