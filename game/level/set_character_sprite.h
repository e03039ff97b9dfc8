#pragma once
// Puts the texture of the character chosen in the menu on a model.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

class SetCharacterSprite : public engine::Component {
 public:
  /// Editor setting: indexed by character number.
  std::vector<std::shared_ptr<engine::Texture2D>> characterTextures;
  /// Editor setting: the renderer that shows the character.
  engine::WeakRef<engine::MeshRenderer> spriteMeshRenderer;

  void Start() override;
};
