#pragma once
// The game scene's advertising objects, kept apart from the rest of the scene.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace scenes {

/// Builds the inactive "SkipPanel" under `canvas` (a full-screen background
/// image with an "Icon" child, drawn over the rest of the interface) and the
/// advertising loader, wired to that panel as the object a served `Skip` shows
/// and to `openingVisuals` as the one it hides. `openingVisuals` holds what the
/// opening cutscene shows, never the director: play begins through the
/// director's markers, which must go on firing. Returns the skip panel.
engine::GameObject* BuildGameSceneAds(engine::Transform* canvas, engine::GameObject* openingVisuals);
/// Gives the skip panel (a background image with an "Icon" child) the SkipPanel
/// component that moves the icon and recolours the background once shown.
void AddSkipPanelBehaviour(engine::GameObject& panel);

}  // namespace scenes
