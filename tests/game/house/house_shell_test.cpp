// The house's shell: beyond every outer wall, at every height a body can stand
// at, and never inside a room (it is unseen: a shell box in a room would be an
// invisible wall).

#include <gtest/gtest.h>

#include <functional>

#include "game/house/house_shell.h"
#include "house_fixture.h"

namespace {

using namespace house_fixture;
using engine::Vec3;

bool InBox(const engine::Bounds& b, const Vec3& p) {
  const Vec3 lo = b.min(), hi = b.max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

struct ShellCase {
  const char* what;
  std::function<void(json&)> change;
};

class HouseShellCloses : public ::testing::TestWithParam<ShellCase> {};

TEST_P(HouseShellCloses, EveryOutsideStretchAndCornerAndReachesIntoNoRoom) {
  json document = Shipped();
  GetParam().change(document);
  const house::LoadResult loaded = house::ParseHouse(document.dump(), "house.json");
  ASSERT_TRUE(loaded.house) << Joined(loaded.errors);
  const house::HouseData& h = *loaded.house;
  const std::vector<house::SolidBox> shell = house::ShellBoxes(h);
  auto covered = [&](const Vec3& p) {
    for (const house::SolidBox& b : shell)
      if (InBox(b.bounds, p)) return true;
    return false;
  };
  // A room's inside, where its walls stand: from its floor to its top, a wall's breadth in.
  for (const house::SolidBox& b : shell)
    for (const house::Room& r : h.rooms) {
      const Vec3 lo = b.bounds.min(), hi = b.bounds.max();
      const bool apart = hi.x <= r.minX + 1e-3f || lo.x >= r.maxX - 1e-3f || hi.z <= r.minZ + 1e-3f ||
                         lo.z >= r.maxZ - 1e-3f || hi.y <= r.floorY - house::kSlabThickness + 1e-3f ||
                         lo.y >= r.floorY + r.height - 1e-3f;
      EXPECT_TRUE(apart) << b.name << " reaches into \"" << r.name << "\"";
    }
  // Just past the shell's clearance, beside every edge and beyond every corner,
  // at the height of a body's middle: a room, or the shell.
  const float out = house::kShellGap + 0.2f;
  for (const house::Room& r : h.rooms) {
    const float y = r.floorY + 0.9f;
    std::vector<Vec3> probes;
    for (float x = r.minX + 0.1f; x < r.maxX; x += 0.25f) {
      probes.push_back({x, y, r.minZ - out});
      probes.push_back({x, y, r.maxZ + out});
    }
    for (float z = r.minZ + 0.1f; z < r.maxZ; z += 0.25f) {
      probes.push_back({r.minX - out, y, z});
      probes.push_back({r.maxX + out, y, z});
    }
    for (float x : {r.minX - out, r.maxX + out})
      for (float z : {r.minZ - out, r.maxZ + out}) probes.push_back({x, y, z});
    for (const Vec3& p : probes) {
      if (h.RoomAt(p)) continue;
      EXPECT_TRUE(covered(p)) << "open beside \"" << r.name << "\" at (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
  }
}

const ShellCase kShellCases[] = {
    {"the shipped house", [](json&) {}},
    {"a room set a sliver apart from its neighbour", [](json& d) { Named(d["rooms"], "bathroom")["min"] = {19.3, 0, 6}; }},
    {"a room standing out past the others", [](json& d) { Named(d["rooms"], "kitchen")["min"] = {14, 0, -2}; }},
};

INSTANTIATE_TEST_SUITE_P(Houses, HouseShellCloses, ::testing::ValuesIn(kShellCases),
                         [](const ::testing::TestParamInfo<ShellCase>& p) { return CaseName(p.param.what); });

}  // namespace
