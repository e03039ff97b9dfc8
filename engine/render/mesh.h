#pragma once
// Triangle meshes: positions, normals and texture coordinates per vertex, one
// index list per sub-mesh. Material i of a renderer draws sub-mesh i; materials
// beyond the last sub-mesh draw the last sub-mesh again (how a highlight
// material is laid over a whole object).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

enum class PrimitiveType {
  Cube,      ///< 1 × 1 × 1, centred
  Plane,     ///< 10 × 10 in x and z, facing +y
  Sphere,    ///< diameter 1
  Cylinder,  ///< diameter 1, height 2, along y
  Capsule,   ///< diameter 1, height 2 including the caps, along y
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  /// The shared primitive of this type (made once per process; never changed).
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

  const std::string& name() const { return name_; }
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  /// One index list per sub-mesh, triangles, counter-clockwise seen from outside.
  std::vector<std::vector<std::uint32_t>> submeshes;

  int subMeshCount() const { return static_cast<int>(submeshes.size()); }
  /// Axis-aligned bounds of the positions, in the mesh's own space.
  Bounds bounds() const;

 private:
  std::string name_;
};

}  // namespace engine
