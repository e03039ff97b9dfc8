/*
 * Builds the five primitive meshes on the CPU and works out mesh bounds. Each Make function
 * creates one sub-mesh and fills it through Builder, which appends vertices and returns their
 * indices. The cube and plane place their corners directly, while the sphere, cylinder and capsule
 * turn a profile around the y axis with Lathe. Primitive() builds the whole set on its first call
 * and hands out shared pointers to it afterwards.
 */
#include <array>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

namespace {

struct Builder {
  Mesh& m;
  // Refers into Mesh::submeshes, so no sub-mesh may be added while the builder is in use, as the
  // outer vector could move its lists.
  std::vector<std::uint32_t>& idx;
  std::uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
  }
  // Front faces wind counter-clockwise seen from outside, in the engine's
  // left-handed space; the renderer culls the rest.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { idx.insert(idx.end(), {a, b, c}); }
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

std::shared_ptr<Mesh> MakeCube() {
  auto mesh = std::make_shared<Mesh>("Cube");
  mesh->submeshes.emplace_back();
  Builder b{*mesh, mesh->submeshes[0]};
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                    Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  // Faces do not share corners, as each needs its own normal: 24 vertices in all.
  for (Vec3 n : normals) {
    // Two axes spanning the face with u × v = -n: in the engine's left-handed
    // space that is counter-clockwise seen from outside.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(n, Vec3(0, 1, 0)));
    // For n = (1, 0, 0), u is (0, 0, 1) and v is (0, 1, 0), so p(-1, -1) is the corner (0.5, -0.5,
    // -0.5).
    Vec3 v = glm::cross(u, n);
    Vec3 c = n * 0.5f;
    auto p = [&](float su, float sv) { return c + u * (0.5f * su) + v * (0.5f * sv); };
    auto i0 = b.Vertex(p(-1, -1), n, Vec2(0, 0));
    auto i1 = b.Vertex(p(1, -1), n, Vec2(1, 0));
    auto i2 = b.Vertex(p(1, 1), n, Vec2(1, 1));
    auto i3 = b.Vertex(p(-1, 1), n, Vec2(0, 1));
    b.Quad(i0, i1, i2, i3);
  }
  return mesh;
}

std::shared_ptr<Mesh> MakePlane() {
  auto mesh = std::make_shared<Mesh>("Plane");
  mesh->submeshes.emplace_back();
  Builder b{*mesh, mesh->submeshes[0]};
  const int n = 10;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      b.Vertex(Vec3(-5.0f + static_cast<float>(x), 0, -5.0f + static_cast<float>(z)), Vec3(0, 1, 0),
               Vec2(static_cast<float>(x) / n, static_cast<float>(z) / n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Rows hold 11 vertices, so the square at x = 3, z = 2 starts at 25 and has the corners 25,
      // 26, 37 and 36.
      auto i = static_cast<std::uint32_t>(z * (n + 1) + x);
      auto row = static_cast<std::uint32_t>(n + 1);
      b.Quad(i, i + 1, i + row + 1, i + row);
    }
  return mesh;
}

// A lathe around y: rings of (radius, y, normal) profile points.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;  // (outward, up)
  float v;
};

// The profile must run from low y to high y, as the winding of the quads depends on it. Each ring
// has segments + 1 vertices: the last lies on the first but has u = 1 rather than 0, so the
// texture does not run backwards across the seam.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  std::uint32_t base = static_cast<std::uint32_t>(b.m.positions.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 dir(std::sin(a), 0, std::cos(a));
      Vec3 n = glm::normalize(dir * p.normal.x + Vec3(0, p.normal.y, 0));
      b.Vertex(Vec3(dir.x * p.radius, p.y, dir.z * p.radius), n, Vec2(static_cast<float>(s) / segments, p.v));
    }
  auto ring = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      std::uint32_t a = base + r * ring + s;
      b.Quad(a, a + ring, a + ring + 1, a + 1);
    }
}

// Adds its own rim vertices because those of the side wall have normals pointing outward, not
// along y.
void Cap(Builder& b, float y, float radius, bool up, int segments) {
  Vec3 n(0, up ? 1.0f : -1.0f, 0);
  auto centre = b.Vertex(Vec3(0, y, 0), n, Vec2(0.5f, 0.5f));
  std::uint32_t first = static_cast<std::uint32_t>(b.m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex(Vec3(std::sin(a) * radius, y, std::cos(a) * radius), n, Vec2(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)));
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    if (up) b.Tri(centre, first + s + 1, first + s);
    else b.Tri(centre, first + s, first + s + 1);
  }
}

// Gives rings + 1 points. With radius 0.5, centreY 0 and 8 rings, point 4 of the top half is at 45
// degrees: its radius and y are both about 0.354.
std::vector<ProfilePoint> Hemisphere(float radius, float centreY, bool top, int rings, float v0, float v1) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    // top: from the equator up to the pole; bottom: from the pole up to the equator
    float phi = top ? t * Pi * 0.5f : -Pi * 0.5f + t * Pi * 0.5f;
    out.push_back({radius * std::cos(phi), centreY + radius * std::sin(phi), Vec2(std::cos(phi), std::sin(phi)),
                   v0 + (v1 - v0) * t});
  }
  return out;
}

std::shared_ptr<Mesh> MakeSphere() {
  auto mesh = std::make_shared<Mesh>("Sphere");
  mesh->submeshes.emplace_back();
  Builder b{*mesh, mesh->submeshes[0]};
  auto low = Hemisphere(0.5f, 0, false, 8, 0, 0.5f);
  auto high = Hemisphere(0.5f, 0, true, 8, 0.5f, 1);
  // Both halves contain the equator; the second copy is skipped, leaving 17 rings.
  low.insert(low.end(), high.begin() + 1, high.end());
  Lathe(b, low, 24);
  return mesh;
}

std::shared_ptr<Mesh> MakeCylinder() {
  auto mesh = std::make_shared<Mesh>("Cylinder");
  mesh->submeshes.emplace_back();
  Builder b{*mesh, mesh->submeshes[0]};
  Lathe(b, {{0.5f, -1, Vec2(1, 0), 0}, {0.5f, 1, Vec2(1, 0), 1}}, 24);
  Cap(b, 1, 0.5f, true, 24);
  Cap(b, -1, 0.5f, false, 24);
  return mesh;
}

std::shared_ptr<Mesh> MakeCapsule() {
  auto mesh = std::make_shared<Mesh>("Capsule");
  mesh->submeshes.emplace_back();
  Builder b{*mesh, mesh->submeshes[0]};
  auto profile = Hemisphere(0.5f, -0.5f, false, 8, 0, 0.25f);
  auto top = Hemisphere(0.5f, 0.5f, true, 8, 0.75f, 1);
  // Both equators stay here, and the quads between them form the straight wall from y = -0.5 to
  // 0.5.
  profile.insert(profile.end(), top.begin(), top.end());
  Lathe(b, profile, 24);
  return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  // The order must match PrimitiveType, whose value is the index.
  static const std::array<std::shared_ptr<const Mesh>, 5> made{MakeCube(), MakePlane(), MakeSphere(), MakeCylinder(),
                                                               MakeCapsule()};
  return made[static_cast<std::size_t>(type)];
}

// An empty mesh gives default bounds. Otherwise the result is centre and half size: the cube's
// corners at -0.5 and 0.5 give centre 0 and extents 0.5.
Bounds Mesh::bounds() const {
  if (positions.empty()) return {};
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
