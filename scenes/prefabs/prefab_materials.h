#pragma once
// Materials and blocks the house's own prefabs share. One material per colour
// and look, kept for the run, so equal pieces of the house batch into one draw.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace scenes {

/// A lit material of `color`; `edgeShade` darkens the edges of box faces (walls, floors).
std::shared_ptr<engine::Material> SharedMaterial(const engine::Color& color, float edgeShade = 0);
/// A material that glows with `emission` over `color` (keys, exit marks, bulbs).
std::shared_ptr<engine::Material> GlowMaterial(const engine::Color& color, const engine::Color& emission);

/// A cube of `size` at local `center` under `parent`, drawn with `material`; with
/// `solid` it also gets a box collider (static unless its object gets a body).
engine::GameObject* Block(engine::Transform* parent, const std::string& name, const engine::Vec3& center,
                          const engine::Vec3& size, std::shared_ptr<engine::Material> material, bool solid);

}  // namespace scenes
