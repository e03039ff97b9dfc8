#pragma once
// Pieces of the game scene that come with the menu: the skip panel, the chosen
// character's portrait, the settings (applied at start, and reachable from the
// pause panel).

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace ravo_games {
class UIManager;
}

namespace scenes {

/// Gives the skip panel (a background image with an "Icon" child) the SkipPanel
/// component that moves the icon and recolours the background once shown.
void AddSkipPanelBehaviour(engine::GameObject& panel);
/// A framed picture of the character chosen in the menu, at `position`, facing
/// along `yaw` degrees (its picture faces -z before the turn).
engine::GameObject* BuildCharacterPortrait(engine::Vec3 position, float yaw);
/// The settings applier and the pause panel's settings button and panel.
void AddSettings(ravo_games::UIManager& ui, engine::Transform* canvasRoot);

}  // namespace scenes
