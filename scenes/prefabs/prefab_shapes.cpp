/*
 * Makes boxes by two routes: SizedBox puts the size into the mesh and leaves the object at unit
 * scale, while ScaledCube hands the size to Block. Meshes come from a cache kept in the current
 * run. AddHighlight needs an object that already has its renderer, so it is called after the box
 * is made.
 */
#include "scenes/prefabs/prefab_shapes.h"

#include <map>
#include <tuple>

#include "engine/core/check.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

namespace {
// Equal boxes (every jamb of every door, every drawer of a chest) share one mesh for the run.
struct BoxMeshCache {
  using Key = std::tuple<float, float, float, float, float, float>;
  // Keys compare the six floats exactly, so two sizes that differ only by rounding get a mesh
  // each.
  std::map<Key, std::shared_ptr<const engine::Mesh>> meshes;
};
}  // namespace

std::shared_ptr<const engine::Mesh> BoxMesh(engine::Vec3 size, engine::Vec3 offset) {
  // A new key inserts an empty pointer here, and the reference lets the finished mesh be stored
  // without a second lookup.
  auto& cached = engine::Run::Current().State<BoxMeshCache>().meshes[{size.x, size.y, size.z, offset.x, offset.y,
                                                                      offset.z}];
  if (cached) return cached;
  const auto& cube = *engine::Mesh::Primitive(engine::PrimitiveType::Cube);
  auto mesh = std::make_shared<engine::Mesh>("Box");
  mesh->positions.reserve(cube.positions.size());
  // Scaling comes before the shift, so the offset stays in metres: a corner at 0.5 with size 2 and
  // offset 1 lands at 2.
  for (const engine::Vec3& p : cube.positions) mesh->positions.push_back(p * size + offset);
  mesh->normals = cube.normals;
  mesh->uvs = cube.uvs;
  mesh->submeshes = cube.submeshes;
  cached = mesh;
  return mesh;
}

engine::GameObject* SizedBox(const std::string& name, engine::Transform* parent, engine::Vec3 at, engine::Vec3 size,
                             const engine::Color& color, bool solid, engine::Vec3 offset) {
  auto* o = engine::GameObject::Create(name, parent);
  o->transform()->setLocalPosition(at);
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->mesh = BoxMesh(size, offset);
  renderer->setSharedMaterial(SharedMaterial(color));
  if (solid) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    // The object is not scaled, so the collider has to repeat the mesh's size and offset to match
    // it.
    box->setSize(size);
    box->setCenter(offset);
  }
  return o;
}

engine::GameObject* ScaledCube(const std::string& name, engine::Transform* parent, engine::Vec3 at,
                               engine::Vec3 scale, const engine::Color& color, bool solid) {
  return Block(parent, name, at, scale, SharedMaterial(color), solid);
}

std::shared_ptr<engine::Material> HighlightMaterial() {
  auto m = std::make_shared<engine::Material>("Highlight", engine::Color(0, 0, 0, 6.0f / 255.0f));
  m->setBlendMode(engine::BlendMode::Transparent);
  m->setEmissionColor(engine::Color(1.0f, 0.85f, 0.45f, 1));
  return m;
}

void AddHighlight(engine::GameObject* object) {
  auto* renderer = object->GetComponent<engine::MeshRenderer>();
  KH_CHECK(renderer, "a highlighted object has a mesh renderer");
  auto materials = renderer->sharedMaterials();
  // Dropping everything after the first material means a second call replaces the highlight
  // instead of stacking another.
  materials.resize(1);
  materials.push_back(HighlightMaterial());
  renderer->setSharedMaterials(std::move(materials));
}

void Place(engine::GameObject* root, engine::Vec3 position, float yaw) {
  // This is a world position, and the turn replaces any tilt the root had.
  root->transform()->setPosition(position);
  root->transform()->setEulerAngles(engine::Vec3(0, yaw, 0));
}

}  // namespace scenes
