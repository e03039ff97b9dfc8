#include "game/level/set_character_sprite.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "game/level/preference_keys.h"

void SetCharacterSprite::Start() {
  int index = engine::PlayerPrefs::GetInt(ravo_games::kCharacterIndexKey, ravo_games::kCharacterIndexDefault);
  const int count = static_cast<int>(characterTextures.size());
  if (index < 0 || index >= count) {
    // Only a damaged store holds such a value: show the default character.
    engine::Log::Warning("Stored character " + std::to_string(index) + " is out of range; showing character " +
                         std::to_string(ravo_games::kCharacterIndexDefault));
    index = ravo_games::kCharacterIndexDefault;
    if (index >= count) return;
  }
  engine::MeshRenderer* renderer = spriteMeshRenderer.Get();
  if (!renderer) return;
  if (engine::Material* material = renderer->material())
    material->setMainTexture(characterTextures[static_cast<std::size_t>(index)]);
}
