#pragma once
// Draws a mesh with an array of materials (material i on sub-mesh i; extra
// materials redraw the last sub-mesh, e.g. a highlight over the whole object).
// The component's enabled flag shows or hides it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  /// The mesh drawn; shared, never changed by the renderer. Null draws nothing.
  std::shared_ptr<const Mesh> mesh;
  /// The rooms it stands in, a bit per room of RenderRooms (render_rooms.h): it
  /// is drawn only while one of them is seen. 0: drawn wherever the camera is.
  std::uint64_t rooms = 0;

  void Awake() override;

  /// The materials as set, possibly shared with other renderers.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  /// First shared material, or nullptr.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
  void setSharedMaterial(std::shared_ptr<Material> m);

  /// This renderer's own materials: on the first call every shared material is
  /// copied, so changes here affect this renderer only.
  std::vector<std::shared_ptr<Material>>& materials();
  /// First own material (copied as by materials()), or nullptr without materials.
  Material* material();

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownCopies_ = false;
};

/// Adds a renderer of a primitive mesh with one material of `color` to `object`.
MeshRenderer* AddPrimitiveRenderer(class GameObject* object, PrimitiveType type, const Color& color);

}  // namespace engine
