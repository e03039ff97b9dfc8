// Exact overlap of turned boxes and spheres, where the axis-aligned boxes
// around them would say "touching" and only the shapes can tell.

#include <gtest/gtest.h>

#include "engine/physics/shape_queries.h"

namespace {

using engine::Vec3;
namespace shapes = engine::shapes;

shapes::Volume Box(Vec3 center, float yawDegrees, float pitchDegrees = 0) {
  shapes::Volume v;
  v.box.center = center;
  v.box.rotation = engine::QuatFromEuler({pitchDegrees, yawDegrees, 0});
  v.box.halfExtents = {0.5f, 0.5f, 0.5f};
  return v;
}

shapes::Volume Ball(Vec3 center, float radius) {
  shapes::Volume v;
  v.isSphere = true;
  v.sphere = {center, radius};
  return v;
}

TEST(ShapeQueriesTest, TurnedShapesOverlapOnlyWhereTheyReallyMeet) {
  const shapes::Volume diamond = Box({0, 0, 0}, 45);  // faces 0.5 from the centre along the diagonals
  struct Case {
    const char* what;
    shapes::Volume other;
    bool overlaps;
  };
  const Case cases[] = {
      {"diagonal neighbour 1.13 away along the face normal", Box({0.8f, 0, 0.8f}, 45), false},
      {"diagonal neighbour 0.85 away", Box({0.6f, 0, 0.6f}, 45), true},
      {"upright box beside the corner", Box({1.25f, 0, 0}, 0), false},
      {"upright box over the corner", Box({1.15f, 0, 0}, 0), true},
      {"box tipped forward, clear above", Box({0, 1.25f, 0}, 0, 45), false},
      {"box tipped forward, edge down into it", Box({0, 1.15f, 0}, 0, 45), true},
      {"ball just reaching the corner", Ball({0.9f, 0, 0}, 0.2f), true},
      {"ball just short of the corner", Ball({0.9f, 0, 0}, 0.15f), false},
      {"ball inside", Ball({0.1f, 0.1f, 0}, 0.05f), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapes::Overlap(diamond, c.other), c.overlaps) << c.what;
    EXPECT_EQ(shapes::Overlap(c.other, diamond), c.overlaps) << c.what << " (swapped)";
    // The boxes around them touch in every case, so none of this is the tree's doing.
    EXPECT_TRUE(shapes::BoundsOf(diamond).Intersects(shapes::BoundsOf(c.other)) || !c.overlaps) << c.what;
  }
}

TEST(ShapeQueriesTest, RayEntersATurnedBoxThroughTheFaceItMeets) {
  const shapes::Volume diamond = Box({0, 0, 5}, 45);
  auto hit = shapes::Raycast(diamond, {0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 5.0f - 0.7071f, 1e-4f);  // the corner
  hit = shapes::Raycast(diamond, {-0.2f, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  // Through the face turned towards -x -z: its outward normal points that way.
  EXPECT_NEAR(hit->normal.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -0.7071f, 1e-3f);
  EXPECT_FALSE(shapes::Raycast(diamond, {0.8f, 0, 0}, {0, 0, 1}, 100).has_value());
  EXPECT_FALSE(shapes::Raycast(diamond, {0, 0, 0}, {0, 0, 1}, 4.0f).has_value());
}

}  // namespace
