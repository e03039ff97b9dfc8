#pragma once
// Holds the lists of materials and textures an art pass worked over; nothing
// in the game reads them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

class MaterialPropSetter : public engine::Component {
 public:
  std::string MaterialsPath;  ///< never set
  std::string TexturesPath;   ///< never set
  std::vector<std::shared_ptr<engine::Material>> Materials;              ///< editor setting
  std::vector<std::shared_ptr<engine::Material>> MaterialsWithNullBase;  ///< editor setting
  std::vector<std::shared_ptr<engine::Texture2D>> Textures;              ///< editor setting
};
