#pragma once
// The privacy policy screen: the policy as one rich-text label whose links
// open the advertising partners' privacy pages, and a button back.

#include <functional>

#include "engine/core/game_object.h"

namespace scenes {

/// The policy text as written for the label, before its placeholders are filled.
extern const char* const kPrivacyPolicyText;

/// Builds the screen, inactive, under `parent`; its back button hides it.
engine::GameObject* BuildPrivacyScreen(engine::Transform* parent);

}  // namespace scenes
