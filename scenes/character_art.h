#pragma once
// The three playable characters' pictures, drawn in code: a head-and-shoulders
// portrait on a round backdrop, each character with its own hair, skin, shirt
// and backdrop colours. Made once per run and shared by the menu's buttons and
// the game scene's portrait.

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace scenes {

/// The characters' textures in character order (0 "Ada", 1 "Ben", 2 "Cleo"),
/// on an opaque paper colour, for models.
const std::vector<std::shared_ptr<engine::Texture2D>>& CharacterTextures();
/// The same pictures with transparent corners, as sprites named after the characters.
const std::vector<std::shared_ptr<engine::Sprite>>& CharacterSprites();

}  // namespace scenes
