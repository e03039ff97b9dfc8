#pragma once
// GPU copies of meshes and textures, made when first drawn and freed when the
// source is gone or the GL context is about to go. Only the render thread (the
// main thread) with a current context may call these.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

class Run;

struct GpuMesh {
  unsigned vao = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  /// Per sub-mesh: first index and index count in the shared index buffer.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  /// The mesh's own bounds, worked out once at upload.
  Bounds bounds;
  /// The faces of those bounds that carry its triangles when it is box-like (lamp_reach.h), else 0.
  std::uint8_t boxFaces = 0;
};

class GpuCache {
 public:
  static GpuCache& Of(Run& run);
  GpuCache();
  ~GpuCache();

  /// The GL texture for `texture` (uploaded or refreshed as needed).
  unsigned Texture(const std::shared_ptr<Texture2D>& texture);
  /// A 1 × 1 white texture, for untextured materials.
  unsigned WhiteTexture();
  /// The GL buffers of `mesh`, with instance attributes 3..9 bound to `instanceBuffer`.
  const GpuMesh& Mesh(const std::shared_ptr<const engine::Mesh>& mesh, unsigned instanceBuffer);
  /// Drops entries whose source is gone.
  void Purge();
  /// Frees every GL object (the context is about to go).
  void Release();

 private:
  struct TexEntry {
    std::weak_ptr<Texture2D> source;
    unsigned id = 0;
    std::uint64_t version = 0;
  };
  struct MeshEntry {
    std::weak_ptr<const engine::Mesh> source;
    GpuMesh gpu;
  };
  std::unordered_map<const Texture2D*, TexEntry> textures_;
  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
  std::shared_ptr<Texture2D> white_;
};

/// Compiles and links a GLSL ES 3.00 program; 0 (after a log line) on failure.
unsigned CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace engine
