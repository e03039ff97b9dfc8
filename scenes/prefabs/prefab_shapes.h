#pragma once
// The building blocks of the object prefabs: boxes of a given size with their
// own meshes (so the objects keep unit scale and their children are not
// stretched), a highlight material to lay over a tappable part, and a few
// colours of the house.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace scenes {

/// A box mesh of `size` whose centre sits at `offset` from the object's origin.
std::shared_ptr<const engine::Mesh> BoxMesh(engine::Vec3 size, engine::Vec3 offset = engine::Vec3(0, 0, 0));

/// A child of `parent` (or a root) at local `at`, drawn as a box of `size`
/// (centred on `offset`); with `solid`, a box collider of the same shape.
engine::GameObject* SizedBox(const std::string& name, engine::Transform* parent, engine::Vec3 at, engine::Vec3 size,
                             const engine::Color& color, bool solid = true,
                             engine::Vec3 offset = engine::Vec3(0, 0, 0));

/// A child of `parent` at local `at`: the unit cube scaled by `scale` (for parts
/// without children whose collider, when code adds one, must fit them).
engine::GameObject* ScaledCube(const std::string& name, engine::Transform* parent, engine::Vec3 at,
                               engine::Vec3 scale, const engine::Color& color, bool solid = false);

/// The second material of a tappable door or drawer: nearly clear until it flashes.
std::shared_ptr<engine::Material> HighlightMaterial();

/// Gives `object`'s renderer `base` as its first material and the highlight as its second.
void AddHighlight(engine::GameObject* object);

/// Puts `root` at `position`, turned by `yaw` degrees about the vertical.
void Place(engine::GameObject* root, engine::Vec3 position, float yaw);

namespace palette {
inline constexpr engine::Color kWood{0.55f, 0.36f, 0.20f, 1};
inline constexpr engine::Color kDarkWood{0.36f, 0.22f, 0.12f, 1};
inline constexpr engine::Color kPaint{0.86f, 0.83f, 0.76f, 1};
inline constexpr engine::Color kBrass{0.85f, 0.68f, 0.28f, 1};
inline constexpr engine::Color kFabric{0.32f, 0.38f, 0.52f, 1};
inline constexpr engine::Color kCushion{0.78f, 0.52f, 0.36f, 1};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1};
inline constexpr engine::Color kExitGreen{0.20f, 0.85f, 0.35f, 1};
}  // namespace palette

}  // namespace scenes
