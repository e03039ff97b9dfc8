// Which lamps a drawn box needs: a wall 4 m wide, 3 m high and 0.2 m thick,
// centred on the origin (its big faces look along z), seen from z = -3; and a
// floor 2 m wide and 20 m long seen along its length, tile by tile.
#include <gtest/gtest.h>

#include <cctype>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/lamp_reach.h"
#include "engine/render/mesh.h"

namespace {

using engine::Bounds;
using engine::LampSphere;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

const Bounds kUnit{Vec3(0), Vec3(0.5f)};  // the cube primitive's bounds

Mat4 Placed(Vec3 at, Vec3 size, float yawDegrees = 0) {
  return glm::scale(glm::rotate(glm::translate(Mat4(1), at), glm::radians(yawDegrees), Vec3(0, 1, 0)), size);
}

Bounds WorldBox(const Mat4& model) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (int k = 0; k < 8; ++k) {
    const Vec3 corner((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f);
    const Vec3 w = Vec3(model * engine::Vec4(corner, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

TEST(BoxFaces, OfABoxAPlaneAndMeshesThatAreNeither) {
  using engine::PrimitiveType;
  EXPECT_EQ(engine::BoxFacesOf(*Mesh::Primitive(PrimitiveType::Cube)), 63);
  EXPECT_EQ(engine::BoxFacesOf(*Mesh::Primitive(PrimitiveType::Plane)), engine::kFacePlusY);
  EXPECT_EQ(engine::BoxFacesOf(*Mesh::Primitive(PrimitiveType::Sphere)), 0);
  EXPECT_EQ(engine::BoxFacesOf(*Mesh::Primitive(PrimitiveType::Cylinder)), 0);
  EXPECT_EQ(engine::BoxFacesOf(Mesh{}), 0);

  // One quad on the box's top, then broken in the ways that make a face not flat.
  const auto quad = [] {
    Mesh m;
    m.positions = {Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 1, 1), Vec3(0, 1, 1), Vec3(0, 0, 0)};
    m.normals = {Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)};
    m.submeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
  };
  EXPECT_EQ(engine::BoxFacesOf(quad()), engine::kFacePlusY);
  Mesh tilted = quad();
  tilted.normals[2] = glm::normalize(Vec3(0.1f, 1, 0));
  EXPECT_EQ(engine::BoxFacesOf(tilted), 0) << "a normal that does not point straight out";
  Mesh sunk = quad();
  sunk.positions[3].y = 0.9f;
  EXPECT_EQ(engine::BoxFacesOf(sunk), 0) << "a corner below the face's plane";
  Mesh across = quad();
  across.submeshes = {{0, 4, 1}};
  EXPECT_EQ(engine::BoxFacesOf(across), 0) << "a triangle reaching from the top to the bottom";
  Mesh broken = quad();
  broken.submeshes = {{0, 2, 9}};
  EXPECT_EQ(engine::BoxFacesOf(broken), 0) << "an index past the vertices";
}

struct WallCase {
  const char* what;
  Vec3 lamp;
  float range;
  Vec3 eye;
  float yaw;        // of the wall, degrees
  Vec3 size;        // a negative size mirrors it
  int faces;        // box faces of its mesh; 0: not a box
  bool lit;         // whether the lamp must be kept
};

class LampsOfAWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(LampsOfAWall, KeepOnlyLampsThatCanLightASeenFace) {
  const WallCase& c = GetParam();
  const Mat4 model = Placed(Vec3(0), c.size, c.yaw);
  const std::vector<LampSphere> lamps = {{Vec3(0, 0, -40), 1},  // far away: never kept
                                         {c.lamp, c.range}};
  const auto reach = engine::LampsReaching(kUnit, static_cast<std::uint8_t>(c.faces), model, WorldBox(model), c.eye,
                                           lamps);
  EXPECT_EQ(reach.lamps, c.lit ? 2u : 0u);
}

const Vec3 kWall(4, 3, 0.2f);
const WallCase kWallCases[] = {
    {"a lamp in front, in range", Vec3(0, 1, -1), 2, Vec3(0, 1, -3), 0, kWall, 63, true},
    {"a lamp in front, out of range", Vec3(0, 1, -3), 2, Vec3(0, 1, -3), 0, kWall, 63, false},
    {"a lamp behind the wall, in range of its box", Vec3(0, 1, 1), 2, Vec3(0, 1, -3), 0, kWall, 63, false},
    {"a lamp behind the wall, seen from behind", Vec3(0, 1, 1), 2, Vec3(0, 1, 3), 0, kWall, 63, true},
    {"a lamp beside the wall's end, the end unseen", Vec3(3, 1, 0.5f), 2, Vec3(0, 1, -3), 0, kWall, 63, false},
    {"a lamp beside the wall's end, the end seen", Vec3(3, 1, 0.5f), 2, Vec3(5, 1, -3), 0, kWall, 63, true},
    {"a lamp on the wall's face itself", Vec3(0, 1, -0.1f), 2, Vec3(0, 1, -3), 0, kWall, 63, true},
    {"the wall turned: the lamp now before its end", Vec3(0, 1, -2.5f), 1, Vec3(0, 1, -3), 90, kWall, 63, true},
    {"the wall turned: the lamp behind it", Vec3(1, 1, 0), 2, Vec3(-3, 1, 0), 90, kWall, 63, false},
    {"a mirrored wall keeps every lamp in range", Vec3(0, 1, 1), 2, Vec3(0, 1, -3), 0, Vec3(-4, 3, 0.2f), 63, true},
    {"a mesh that is no box keeps every lamp in range", Vec3(0, 1, 1), 2, Vec3(0, 1, -3), 0, kWall, 0, true},
    {"a plane's back is never seen", Vec3(0, 1, -1), 2, Vec3(0, 1, -3), 0, kWall, engine::kFacePlusZ, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, LampsOfAWall, ::testing::ValuesIn(kWallCases),
                         [](const ::testing::TestParamInfo<WallCase>& param) {
                           std::string name;
                           for (const char* p = param.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// A floor 2 m wide, 0.2 m thick and 20 m long, its top at y = 0, seen from
// 1.6 m above its near end looking along it; one lamp hangs near that end and
// one far down it, each reaching only its own stretch of floor.
struct Floor {
  Mat4 model = Placed(Vec3(0, -0.1f, 10), Vec3(2, 0.2f, 20));
  Vec3 eye{0, 1.6f, 0};
  Mat4 viewProjection = glm::perspective(glm::radians(60.0f), 9.0f / 16.0f, 0.05f, 100.0f) *
                        glm::lookAt(eye, Vec3(0, 1.6f, 1), Vec3(0, 1, 0));
  std::vector<LampSphere> lamps = {{Vec3(0, 2, 2), 3}, {Vec3(0, 2, 17), 3}};

  engine::LampReach In(float x0, float y0, float x1, float y1) const {
    const auto region = engine::ScreenRegion::Of(viewProjection, x0, y0, x1, y1);
    return engine::LampsReaching(kUnit, 63, model, WorldBox(model), eye, lamps, &region);
  }
};

TEST(LampsOfAFloor, EachPartOfTheScreenKeepsTheLampsOfWhatItShows) {
  const Floor f;
  EXPECT_EQ(engine::LampsReaching(kUnit, 63, f.model, WorldBox(f.model), f.eye, f.lamps).lamps, 3u);
  EXPECT_EQ(f.In(-1, -1, 1, 1).lamps, 3u) << "the whole screen shows the whole floor";
  // The bottom of the screen shows the floor at the camera's feet, the band
  // just below the middle the floor far away.
  const auto near = f.In(-1, -1, 1, -0.8f);
  EXPECT_TRUE(near.shows);
  EXPECT_EQ(near.lamps, 1u);
  const auto far = f.In(-1, -0.18f, 1, -0.14f);
  EXPECT_TRUE(far.shows);
  EXPECT_EQ(far.lamps, 2u);
  const auto sky = f.In(-1, 0.1f, 1, 1);
  EXPECT_FALSE(sky.shows) << "above the horizon there is no floor";
  EXPECT_EQ(sky.lamps, 0u);
}

}  // namespace
