#include "engine/render/lamp_reach.h"

#include <array>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

namespace {

// Squared distance from `p` to the box (0 inside it).
float SquaredDistance(const Bounds& box, const Vec3& p) {
  const Vec3 outside = glm::max(glm::abs(p - box.center) - box.extents, Vec3(0.0f));
  return glm::dot(outside, outside);
}

// The face of the bounds whose outward normal `n` is, or -1.
int FaceOfNormal(const Vec3& n) {
  constexpr float kExact = 1e-4f;
  for (int axis = 0; axis < 3; ++axis) {
    const float along = n[axis];
    const float across = std::abs(n[(axis + 1) % 3]) + std::abs(n[(axis + 2) % 3]);
    if (across > kExact) continue;
    if (along > 1.0f - kExact) return axis * 2;
    if (along < -1.0f + kExact) return axis * 2 + 1;
  }
  return -1;
}

// The four corners of face `face` of `local` placed by `model`, in order around it.
std::array<Vec3, 4> FaceCorners(const Bounds& local, int face, const Mat4& model) {
  const int axis = face / 2;
  const Vec3 lo = local.min(), hi = local.max();
  Vec3 corner = (face % 2 == 0) ? hi : lo;
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  std::array<Vec3, 4> out{};
  constexpr int kU[] = {0, 1, 1, 0}, kV[] = {0, 0, 1, 1};
  for (std::size_t k = 0; k < 4; ++k) {
    corner[u] = kU[k] ? hi[u] : lo[u];
    corner[v] = kV[k] ? hi[v] : lo[v];
    out[k] = Vec3(model * Vec4(corner, 1.0f));
  }
  return out;
}

// A convex polygon of at most 4 + 5 corners, cut by planes one after another.
struct Polygon {
  std::array<Vec3, 12> at{};
  std::size_t count = 0;

  void Cut(const Vec4& plane) {
    Polygon kept;
    for (std::size_t i = 0; i < count; ++i) {
      const Vec3& a = at[i];
      const Vec3& b = at[(i + 1) % count];
      const float da = glm::dot(Vec3(plane), a) + plane.w;
      const float db = glm::dot(Vec3(plane), b) + plane.w;
      if (da >= 0 && kept.count < kept.at.size()) kept.at[kept.count++] = a;
      if ((da >= 0) != (db >= 0) && kept.count < kept.at.size()) kept.at[kept.count++] = a + (b - a) * (da / (da - db));
    }
    *this = kept;
  }
  // The box around it, grown a little against rounding in the cuts.
  Bounds Box() const {
    Vec3 lo = at[0], hi = at[0];
    for (std::size_t i = 1; i < count; ++i) {
      lo = glm::min(lo, at[i]);
      hi = glm::max(hi, at[i]);
    }
    const Vec3 grow(1e-3f + 1e-4f * glm::length(hi - lo));
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + grow};
  }
};

}  // namespace

std::uint8_t BoxFacesOf(const Mesh& mesh) {
  if (mesh.positions.empty()) return 0;
  const Bounds b = mesh.bounds();
  const Vec3 lo = b.min(), hi = b.max();
  const float tolerance = 1e-5f * (1.0f + glm::length(b.extents));
  const auto faceOf = [&](std::uint32_t i) {
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);  // as the GPU copy has it
    const int face = FaceOfNormal(n);
    if (face < 0) return -1;
    const int axis = face / 2;
    const float plane = face % 2 == 0 ? hi[axis] : lo[axis];
    return std::abs(mesh.positions[i][axis] - plane) <= tolerance ? face : -1;
  };
  std::uint8_t faces = 0;
  for (const auto& sub : mesh.submeshes) {
    for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
      if (sub[t] >= mesh.positions.size() || sub[t + 1] >= mesh.positions.size() || sub[t + 2] >= mesh.positions.size())
        return 0;
      const int face = faceOf(sub[t]);
      if (face < 0 || faceOf(sub[t + 1]) != face || faceOf(sub[t + 2]) != face) return 0;
      faces |= static_cast<std::uint8_t>(1u << face);
    }
  }
  return faces;
}

ScreenRegion ScreenRegion::Of(const Mat4& viewProjection, float x0, float y0, float x1, float y1) {
  const glm::mat4 rows = glm::transpose(viewProjection);  // rows[i]: row i of the matrix
  return {{rows[3] + rows[2],  // in front of the near plane: z >= -w
           rows[0] - x0 * rows[3], x1 * rows[3] - rows[0], rows[1] - y0 * rows[3], y1 * rows[3] - rows[1]}};
}

LampReach LampsReaching(const Bounds& local, std::uint8_t boxFaces, const Mat4& model, const Bounds& world,
                        const Vec3& eye, std::span<const LampSphere> lamps, const ScreenRegion* region) {
  LampReach out;
  for (std::size_t l = 0; l < lamps.size() && l < 32; ++l)
    if (SquaredDistance(world, lamps[l].position) < lamps[l].reach * lamps[l].reach) out.lamps |= 1u << l;
  if (!boxFaces || glm::determinant(glm::mat3(model)) <= 0.0f) return out;

  // In the mesh's own space a face's front is where the coordinate along its
  // axis passes the face's plane: an affine placement keeps that side (and the
  // normal the program is given points to it). A hair of slack keeps a lamp or
  // an eye on the plane itself.
  const Mat4 toLocal = glm::inverse(model);
  const Vec3 lo = local.min(), hi = local.max();
  const float slack = 1e-4f * (1.0f + glm::length(local.extents));
  const auto inFront = [&](const Vec3& p, int face) {
    const int axis = face / 2;
    return face % 2 == 0 ? p[axis] > hi[axis] - slack : p[axis] < lo[axis] + slack;
  };
  const Vec3 eyeLocal = Vec3(toLocal * Vec4(eye, 1.0f));
  // The faces seen, each as the box around what of it lies in the region.
  std::array<Bounds, 6> faceBoxes{};
  std::uint8_t seen = 0;
  for (int face = 0; face < 6; ++face) {
    if (!(boxFaces & (1u << face)) || !inFront(eyeLocal, face)) continue;
    Polygon polygon;
    for (const Vec3& corner : FaceCorners(local, face, model)) polygon.at[polygon.count++] = corner;
    if (region)
      for (const Vec4& plane : region->planes) polygon.Cut(plane);
    if (polygon.count < 3) continue;
    seen |= static_cast<std::uint8_t>(1u << face);
    faceBoxes[static_cast<std::size_t>(face)] = polygon.Box();
  }
  out.shows = seen != 0;
  std::uint32_t kept = 0;
  for (std::size_t l = 0; l < lamps.size() && l < 32; ++l) {
    if (!(out.lamps & (1u << l))) continue;
    const Vec3 lampLocal = Vec3(toLocal * Vec4(lamps[l].position, 1.0f));
    for (int face = 0; face < 6; ++face) {
      if (!(seen & (1u << face)) || !inFront(lampLocal, face)) continue;
      if (SquaredDistance(faceBoxes[static_cast<std::size_t>(face)], lamps[l].position) <
          lamps[l].reach * lamps[l].reach) {
        kept |= 1u << l;
        break;
      }
    }
  }
  out.lamps = kept;
  return out;
}

}  // namespace engine
