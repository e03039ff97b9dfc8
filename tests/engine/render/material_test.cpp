// Materials as the game changes them: own copies, keywords, colours.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "tests/support/test_run.h"

namespace {

// Checks how renderers share and copy materials, how colours are set by name, what the render
// system counts without a window, and the shape of the built-in meshes. Two renderers start from
// the same shared materials, and a change made through one must not reach the other or the shared
// original. The mesh test walks each primitive's index lists and compares every face with its
// vertex normals.
TEST(MaterialTest, ARenderersOwnMaterialsChangeOnlyThatRenderer) {
  keyhouse_test::TestRun t;
  auto shared = std::make_shared<engine::Material>("Wood", engine::Color(0.5f, 0.3f, 0.1f));
  auto highlight = std::make_shared<engine::Material>("Highlight", engine::Color::clear());
  auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
  auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
  a->setSharedMaterials({shared, highlight});
  b->setSharedMaterials({shared, highlight});

  // Calling materials() gives this renderer its own copies. The other one is read through
  // sharedMaterials() below, so the check does not ask it for copies.
  engine::Material* own = a->materials()[1].get();
  own->setColor(engine::Color(1, 1, 1, 6.0f / 255.0f));
  own->EnableKeyword("_EMISSION");
  EXPECT_TRUE(a->materials()[1]->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(a->materials()[1].get(), own);  // copied once, then kept
  EXPECT_FALSE(highlight->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(b->sharedMaterials()[1]->color(), engine::Color::clear());
  own->DisableKeyword("_EMISSION");
  EXPECT_FALSE(own->IsKeywordEnabled("_EMISSION"));
  // Only the second material was changed, so the copy of the first still has the shared colour.
  EXPECT_EQ(a->material()->color(), shared->color());
}

TEST(MaterialTest, NamedColoursReachTheMainAndEmissionColours) {
  engine::Material m;
  m.SetColor("_Color", engine::Color::red());
  m.SetColor("_EmissionColor", engine::Color(0.2f, 0.2f, 0));
  EXPECT_EQ(m.color(), engine::Color::red());
  EXPECT_EQ(m.emissionColor(), engine::Color(0.2f, 0.2f, 0));
  EXPECT_EQ(m.GetColor("_EmissionColor"), engine::Color(0.2f, 0.2f, 0));
}

TEST(RenderSystemTest, WithoutAWindowNothingIsDrawn) {
  keyhouse_test::TestRun t;
  auto* o = engine::GameObject::Create("Cube");
  engine::AddPrimitiveRenderer(o, engine::PrimitiveType::Cube, engine::Color::red());
  t.Step(3);
  EXPECT_EQ(engine::RenderSystem::Of(t.run()).stats().drawCalls, 0);
  // The frame count shows that the render system did run in all three frames, so the 0 draw calls
  // do not come from it being idle.
  EXPECT_EQ(engine::RenderSystem::Of(t.run()).stats().frame, 3);
}

TEST(PrimitiveMeshTest, PrimitivesHaveTheirDocumentedSizesAndOutwardNormals) {
  struct Case {
    engine::PrimitiveType type;
    engine::Vec3 size;
  };
  // Sizes are full extents, not half: the plane is 10 by 10 with no height, the cylinder and the
  // capsule are 2 high.
  for (Case c : {Case{engine::PrimitiveType::Cube, {1, 1, 1}}, Case{engine::PrimitiveType::Plane, {10, 0, 10}},
                 Case{engine::PrimitiveType::Sphere, {1, 1, 1}}, Case{engine::PrimitiveType::Cylinder, {1, 2, 1}},
                 Case{engine::PrimitiveType::Capsule, {1, 2, 1}}}) {
    auto mesh = engine::Mesh::Primitive(c.type);
    // The cases share the checks below, so a failure needs the mesh's name to tell which one
    // broke.
    SCOPED_TRACE(mesh->name());
    engine::Bounds b = mesh->bounds();
    EXPECT_NEAR(glm::distance(b.size(), c.size), 0, 1e-4f);
    EXPECT_NEAR(glm::length(b.center), 0, 1e-4f);
    // Every triangle winds counter-clockwise seen from outside (its face
    // normal agrees with its vertex normals), so back-face culling keeps it.
    for (const auto& sub : mesh->submeshes)
      for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
        engine::Vec3 p0 = mesh->positions[sub[i]], p1 = mesh->positions[sub[i + 1]], p2 = mesh->positions[sub[i + 2]];
        // The length of the cross product is twice the triangle's area, so a tiny one has no
        // usable direction.
        engine::Vec3 face = glm::cross(p1 - p0, p2 - p0);
        if (glm::length(face) < 1e-9f) continue;  // degenerate at a pole
        // The sum is not normalised, since only the sign of the dot product is used.
        engine::Vec3 n = mesh->normals[sub[i]] + mesh->normals[sub[i + 1]] + mesh->normals[sub[i + 2]];
        // Left-handed: counter-clockwise on screen means the cross product points away from the viewer.
        ASSERT_LT(glm::dot(face, n), 0) << "triangle " << i / 3;
      }
  }
}

}  // namespace
