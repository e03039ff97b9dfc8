/*
 * Hands out materials from a cache held in the current run's state, and builds cubes that use
 * them. SharedMaterial and GlowMaterial look up a key made of their arguments and create the
 * material on the first request. Later requests get the same object, so changing a returned
 * material changes it for every user.
 */
#include "scenes/prefabs/prefab_materials.h"

#include <map>
#include <tuple>

#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

namespace {
struct MaterialCache {
  using Key = std::tuple<float, float, float, float, float, float, float>;
  std::map<Key, std::shared_ptr<engine::Material>> materials;
};
}  // namespace

std::shared_ptr<engine::Material> SharedMaterial(const engine::Color& color, float edgeShade) {
  auto& cache = engine::Run::Current().State<MaterialCache>();
  // The -1 values stand where GlowMaterial puts its emission. Without them a plain colour with no
  // edge shade would share a key with the same colour glowing black.
  auto& m = cache.materials[{color.r, color.g, color.b, edgeShade, -1, -1, -1}];
  if (!m) {
    m = std::make_shared<engine::Material>("House", color);
    m->setEdgeShade(edgeShade);
  }
  return m;
}

std::shared_ptr<engine::Material> GlowMaterial(const engine::Color& color, const engine::Color& emission) {
  auto& cache = engine::Run::Current().State<MaterialCache>();
  auto& m = cache.materials[{color.r, color.g, color.b, 0, emission.r, emission.g, emission.b}];
  if (!m) {
    m = std::make_shared<engine::Material>("Glow", color);
    m->EnableKeyword("_EMISSION");
    m->setEmissionColor(emission);
  }
  return m;
}

engine::GameObject* Block(engine::Transform* parent, const std::string& name, const engine::Vec3& center,
                          const engine::Vec3& size, std::shared_ptr<engine::Material> material, bool solid) {
  auto* o = engine::GameObject::Create(name, parent);
  o->transform()->setLocalPosition(center);
  // The size is applied as scale, so children added to the block would be stretched by it.
  o->transform()->setLocalScale(size);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->mesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
  r->setSharedMaterial(std::move(material));
  if (solid) o->AddComponent<engine::BoxCollider>();
  return o;
}

}  // namespace scenes
