#pragma once
// Which lamps can light what the camera sees of a drawn mesh. A lamp lights
// nothing beyond its range. On a box-like mesh (every triangle lies flat on a
// face of the mesh's bounds, its normals pointing out of that face: a box, a
// plane) a lamp lights a face only from in front of it, and the camera sees a
// face only from in front of it (back faces are culled). A lamp that no face
// seen from the camera turns towards, or whose range reaches none of them, adds
// exactly nothing to any pixel of the mesh, so the lit program can leave it out.
// The same holds for the part of a box that one part of the screen shows: a
// big floor seen through a tile of the screen needs only the lamps that reach
// what of it lies in that tile.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

class Mesh;

/// The faces of a mesh's bounds, as bits.
enum BoxFace : std::uint8_t {
  kFacePlusX = 1,
  kFaceMinusX = 2,
  kFacePlusY = 4,
  kFaceMinusY = 8,
  kFacePlusZ = 16,
  kFaceMinusZ = 32,
};

/// The faces of `mesh`'s bounds that carry its triangles, when each triangle
/// lies on one of them with all three normals pointing straight out of it;
/// 0 when the mesh is not box-like (or has no triangles).
std::uint8_t BoxFacesOf(const Mesh& mesh);

struct LampSphere {
  Vec3 position;
  float reach;  ///< the lamp's range, widened against rounding
};

/// What a rectangle of the screen shows of the world: the points in front of
/// the camera's near plane and inside the rectangle's four sides, each plane
/// (n, d) holding the points p with n·p + d >= 0.
struct ScreenRegion {
  std::array<Vec4, 5> planes;
  /// The rectangle [x0, x1] x [y0, y1] of normalised device coordinates
  /// (-1..1) seen through `viewProjection`.
  static ScreenRegion Of(const Mat4& viewProjection, float x0, float y0, float x1, float y1);
};

struct LampReach {
  std::uint32_t lamps = 0;  ///< bits of the lamps that may light a pixel of it
  bool shows = true;        ///< false when none of it can be seen (in the region)
};

/// The lamps among `lamps` (at most 32) whose range reaches the world box
/// `world` of a mesh with local bounds `local`, placed by `model`. When
/// `boxFaces` is not 0 (see BoxFacesOf) and `model` does not mirror, only
/// lamps in front of a face among `boxFaces` that `eye` also stands in front
/// of, and whose range reaches that face, are kept; with a `region`, only
/// what of those faces lies in it counts, and `shows` tells whether any does.
/// Without box faces the region is not looked at.
LampReach LampsReaching(const Bounds& local, std::uint8_t boxFaces, const Mat4& model, const Bounds& world,
                        const Vec3& eye, std::span<const LampSphere> lamps, const ScreenRegion* region = nullptr);

}  // namespace engine
