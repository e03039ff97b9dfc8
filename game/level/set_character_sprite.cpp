#include "game/level/set_character_sprite.h"

#include "engine/core/check.h"
#include "game/framework/int_setting.h"
#include "game/level/preference_keys.h"

void SetCharacterSprite::Start() {
  const int count = static_cast<int>(characterTextures.size());
  if (count <= ravo_games::kCharacterIndexDefault) return;  // not even the default character has a texture
  // Only a damaged store holds an index without a texture: the default character shows then.
  const int index = Utils::ReadIntSetting(
      Utils::IntSetting{ravo_games::kCharacterIndexKey, 0, count - 1, ravo_games::kCharacterIndexDefault});
  engine::MeshRenderer* renderer = spriteMeshRenderer.Get();
  KH_CHECK(renderer, "the portrait is given the renderer its picture goes on");
  if (engine::Material* material = renderer->material())
    material->setMainTexture(characterTextures[static_cast<std::size_t>(index)]);
}
