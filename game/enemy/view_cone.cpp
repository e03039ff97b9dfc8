/*
 * Builds a see-through red fan from the radius and angle of the FieldOfView beside it and hangs it
 * on a child object, so it moves and turns with the enemy. Start reads both values once, so later
 * changes to them do not reshape the fan.
 */
#include "game/enemy/view_cone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/debug_view.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemy/field_of_view.h"

namespace ravo_games {

namespace {
constexpr int kSegments = 32;
}

void ViewCone::Start() {
  if (!engine::DebugView::Enabled()) return;
  const auto* fov = GetComponent<FieldOfView>();
  KH_CHECK(fov, "the view cone stands beside the FieldOfView it draws");
  auto* fan = engine::GameObject::Create("View Cone", transform());
  // The pivot sits above the feet: with feetBelowPivot at 1, the fan lies at local y -0.97, just
  // clear of the floor.
  fan->transform()->setLocalPosition({0, floorHeight - feetBelowPivot, 0});
  auto* renderer = fan->AddComponent<engine::MeshRenderer>();
  renderer->mesh = FanMesh(fov->ViewRaduis, fov->ViewAngle);
  auto material = std::make_shared<engine::Material>("View Cone", engine::Color(1.0f, 0.15f, 0.1f, 0.15f));
  material->setBlendMode(engine::BlendMode::Transparent);
  material->setUnlit(true);
  renderer->setSharedMaterial(material);
}

std::shared_ptr<engine::Mesh> ViewCone::FanMesh(float radius, float angle) {
  auto mesh = std::make_shared<engine::Mesh>("View Cone");
  const float half = std::clamp(angle, 0.0f, 360.0f) * 0.5f * engine::Deg2Rad;
  mesh->positions.push_back({0, 0, 0});
  // The loop includes both edges, so 32 segments get 33 rim points, at indices 1 to 33 after the
  // centre. For 90 degrees they run from -45 to 45.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = -half + 2 * half * static_cast<float>(i) / kSegments;
    mesh->positions.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
  }
  mesh->normals.assign(mesh->positions.size(), engine::kUp);
  mesh->uvs.assign(mesh->positions.size(), engine::Vec2(0, 0));
  std::vector<std::uint32_t> triangles;
  // Counter-clockwise seen from above: +y up, +z forward, +x right.
  for (std::uint32_t i = 1; i <= kSegments; ++i) {
    triangles.push_back(0);
    triangles.push_back(i + 1);
    triangles.push_back(i);
  }
  mesh->submeshes.push_back(std::move(triangles));
  return mesh;
}

}  // namespace ravo_games
