#pragma once
// The advertising consent screen: asked once, before the first advert of a new
// install, when the configuration says so (ConsentPrompt). Its two buttons
// store the answer ("adsConsent"); the advertising loader waits for it.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace scenes {

/// Builds the screen, inactive, under `parent` (drawn over what is already there).
engine::GameObject* BuildConsentScreen(engine::Transform* parent);

}  // namespace scenes
