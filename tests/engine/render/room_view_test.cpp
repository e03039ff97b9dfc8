// Which rooms the camera sees through the gaps in their walls: three rooms in
// a row, A | B | C, each gap a doorway 1 m wide and 2 m high.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_rooms.h"
#include "engine/render/room_view.h"
#include "tests/support/test_run.h"

namespace {

using engine::Bounds;
using engine::Vec3;

Bounds Box(Vec3 lo, Vec3 hi) { return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

// A doorway in the wall z = `z`, from x0 to x1, 2 m high.
engine::RoomGap Doorway(int a, int b, float z, float x0, float x1) {
  engine::RoomGap g;
  g.rooms[0] = a;
  g.rooms[1] = b;
  g.corners = {Vec3(x0, 0, z), Vec3(x1, 0, z), Vec3(x1, 2, z), Vec3(x0, 2, z)};
  return g;
}

const std::array<Bounds, 3> kRooms = {Box({0, 0, 0}, {4, 3, 4}), Box({0, 0, 4}, {4, 3, 8}), Box({0, 0, 8}, {4, 3, 12})};
constexpr std::uint64_t kA = 1, kB = 2, kC = 4;

struct SightCase {
  const char* what;
  Vec3 eye;
  float yaw;             // 0 looks along +z, into B and C
  float secondGapX;      // where the B | C doorway starts (1 m wide)
  bool firstGapOpen;
  std::uint64_t seen;    // rooms seen
  bool everything;
};

const SightCase kSight[] = {
    {"a room is seen through an open doorway, and the next one through both", {2, 1.5f, 1}, 0, 1.5f, true,
     kA | kB | kC, false},
    {"a shut door hides the room behind it and every room beyond", {2, 1.5f, 1}, 0, 1.5f, false, kA, false},
    {"a doorway behind the camera shows nothing", {2, 1.5f, 1}, 180, 1.5f, true, kA, false},
    {"a doorway that does not show through the first one leaves its room out", {1, 1.5f, 0.5f}, 0, 0.1f, true,
     kA | kB, false},
    {"standing in a doorway, the room the near plane reaches into counts as stood in", {2, 1.5f, 3.85f}, 180,
     1.5f, false, kA | kB, false},
    {"outside every room nothing is left out", {10, 1.5f, 10}, 0, 1.5f, true, 0, true},
};

class RoomSight : public ::testing::TestWithParam<SightCase> {
 protected:
  keyhouse_test::TestRun run_;  // a 720 × 1280 screen
};

TEST_P(RoomSight, SeesTheRoomsOpenDoorwaysShow) {
  const SightCase& c = GetParam();
  auto* o = engine::GameObject::Create("Eye");
  o->transform()->setPosition(c.eye);
  o->transform()->setEulerAngles(Vec3(0, c.yaw, 0));
  auto* camera = o->AddComponent<engine::Camera>();
  const engine::Mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const std::array<engine::RoomGap, 2> gaps = {Doorway(0, 1, 4, 1.5f, 2.5f),
                                               Doorway(1, 2, 8, c.secondGapX, c.secondGapX + 1)};
  const std::array<std::uint8_t, 2> open = {static_cast<std::uint8_t>(c.firstGapOpen), 1};
  engine::RoomSight sight;
  engine::WorkOutSight(kRooms, gaps, open, vp, c.eye, engine::RenderRooms::NearReach(*camera), sight);
  EXPECT_EQ(sight.everything, c.everything);
  if (!c.everything) {
    EXPECT_EQ(sight.seen, c.seen);
  }
  // A table in the middle of C: drawn exactly when C is seen (it is in view whenever the camera looks along +z).
  const Bounds table = Box({1.5f, 0, 9.5f}, {2.5f, 0.8f, 10.5f});
  if (c.yaw == 0) {
    EXPECT_EQ(sight.MaySee(kC, vp, table), c.everything || (c.seen & kC) != 0);
  }
  // What stands in no room is never left out.
  EXPECT_TRUE(sight.MaySee(0, vp, table));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomSight, ::testing::ValuesIn(kSight),
                         [](const ::testing::TestParamInfo<SightCase>& p) {
                           std::string name;
                           for (const char* s = p.param.what; *s; ++s)
                             if (std::isalnum(static_cast<unsigned char>(*s))) name += *s;
                           return name;
                         });

TEST(RoomSightThroughAGap, WhatIsSeenThroughItOnlyShowsInTheScreenPartTheGapCovers) {
  keyhouse_test::TestRun run;
  auto* o = engine::GameObject::Create("Eye");
  o->transform()->setPosition(Vec3(2, 1.5f, 1));
  auto* camera = o->AddComponent<engine::Camera>();
  const engine::Mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const std::array<engine::RoomGap, 1> gaps = {Doorway(0, 1, 4, 1.5f, 2.5f)};
  const std::array<std::uint8_t, 1> open = {1};
  engine::RoomSight sight;
  engine::WorkOutSight(std::span(kRooms).first(2), gaps, open, vp, Vec3(2, 1.5f, 1),
                       engine::RenderRooms::NearReach(*camera), sight);
  ASSERT_EQ(sight.seen, kA | kB);
  // In B, a chair straight through the doorway shows; one in B's far corner, in
  // view but behind A's wall, does not.
  EXPECT_TRUE(sight.MaySee(kB, vp, Box({1.8f, 0, 6}, {2.2f, 0.9f, 6.4f})));
  EXPECT_FALSE(sight.MaySee(kB, vp, Box({3.4f, 0, 7.2f}, {3.9f, 0.9f, 7.8f})));
  // Something standing in A and B at once (a door frame) shows as A does.
  EXPECT_TRUE(sight.MaySee(kA | kB, vp, Box({3.4f, 0, 7.2f}, {3.9f, 0.9f, 7.8f})));
}

TEST(ScreenRectOf, ABoxReachingBehindTheCameraMayCoverTheWholeScreenAndAGapBehindItCoversNothing) {
  keyhouse_test::TestRun run;
  auto* o = engine::GameObject::Create("Eye");
  auto* camera = o->AddComponent<engine::Camera>();  // at the origin, looking along +z
  const engine::Mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const engine::ScreenRect around = engine::ScreenRectOf(vp, Box({-0.2f, -0.2f, -1}, {0.2f, 0.2f, 1}));
  EXPECT_TRUE(around.Contains(engine::ScreenRect::Full()));
  const std::array<Vec3, 4> behind = {Vec3(-1, -1, -2), Vec3(1, -1, -2), Vec3(1, 1, -2), Vec3(-1, 1, -2)};
  EXPECT_TRUE(engine::ScreenRectOf(vp, behind).Empty());
  // Half behind: cut at the near plane, it covers the screen's half on its side.
  const std::array<Vec3, 4> half = {Vec3(0.1f, -1, -2), Vec3(0.1f, -1, 2), Vec3(0.1f, 1, 2), Vec3(0.1f, 1, -2)};
  const engine::ScreenRect r = engine::ScreenRectOf(vp, half);
  EXPECT_FALSE(r.Empty());
  EXPECT_GT(r.x1, 0.9f);
  EXPECT_GT(r.x0, -0.05f);
}

}  // namespace
