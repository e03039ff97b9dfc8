/*
 * Holds a renderer's materials and turns shared ones into private clones the first time
 * materials() or material() is called; setting materials afterwards marks the list as shared
 * again.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/render/render_system.h"

namespace engine {

void MeshRenderer::Awake() { RenderSystem::Of(Run::Current()); }

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownCopies_ = false;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.push_back(std::move(m));
  else materials_[0] = std::move(m);
  // The flag covers the whole list, so the next materials() call clones the other entries again,
  // even those already cloned.
  ownCopies_ = false;
}

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  if (!ownCopies_) {
    for (auto& m : materials_)
      if (m) m = m->Clone();
    ownCopies_ = true;
  }
  return materials_;
}

Material* MeshRenderer::material() {
  auto& m = materials();
  return m.empty() ? nullptr : m[0].get();
}

MeshRenderer* AddPrimitiveRenderer(GameObject* object, PrimitiveType type, const Color& color) {
  auto* r = object->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Primitive(type);
  r->setSharedMaterial(std::make_shared<Material>(object->name(), color));
  return r;
}

}  // namespace engine
