/*
 * Uploads textures and meshes to OpenGL on first use, hands back the stored copy afterwards, and
 * builds shader programs. Entries are keyed by the source's address and hold only a weak pointer
 * to it, so the cache does not keep a caller's asset alive and can tell when an address now
 * belongs to another object. Purge drops entries whose source has died; Release drops them all
 * when the graphics context goes, and later requests upload again.
 */
#include "engine/render/gpu_cache.h"

#include "engine/platform/gl_library.h"

#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/render/lamp_reach.h"

namespace engine {

namespace {
// Interleaved layout of the vertex buffer; the attribute pointers set in Mesh take their stride
// and offsets from it.
struct Vertex {
  float p[3];
  float n[3];
  float uv[2];
};

void FreeMesh(const GpuMesh& gpu) {
  gl().glDeleteVertexArrays(1, &gpu.vao);
  gl().glDeleteBuffers(1, &gpu.vertexBuffer);
  gl().glDeleteBuffers(1, &gpu.indexBuffer);
}
}  // namespace

GpuCache& GpuCache::Of(Run& run) { return run.State<GpuCache>(); }

GpuCache::GpuCache() {
  // The callback holds a bare pointer to this cache, which must therefore still exist whenever
  // onGraphicsLost fires.
  ScreenState::Of(Run::Current()).onGraphicsLost.push_back([this] { Release(); });
}

GpuCache::~GpuCache() {
  // GL objects are freed through onGraphicsLost while the context lives; here
  // the context is already gone and only the bookkeeping goes.
}

unsigned GpuCache::WhiteTexture() {
  // The cache owns this texture, so Purge never finds it expired. Release frees its GL copy but
  // keeps the source, which the next call uploads again.
  if (!white_) white_ = Texture2D::Solid(Color::white(), 1, "White");
  return Texture(white_);
}

unsigned GpuCache::Texture(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return WhiteTexture();
  TexEntry& e = textures_[texture.get()];
  if (e.source.lock() != texture) {
    // A new texture, or a dead one's address reused.
    if (e.id) gl().glDeleteTextures(1, &e.id);
    e = TexEntry{texture, 0, 0};
  }
  if (!e.id) gl().glGenTextures(1, &e.id);
  // A fresh entry has version 0, so the first upload relies on the texture's version being
  // something else. An up-to-date texture is not bound here, so callers must bind the returned id
  // themselves.
  if (e.version != texture->version()) {
    gl().glBindTexture(GL_TEXTURE_2D, e.id);
    gl().glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = texture->version();
  }
  return e.id;
}

// The mesh must not be null, unlike in Texture. There is no version check: editing a mesh after
// its upload does not refresh the GPU copy. The returned reference lasts until Purge or Release
// erases the entry.
const GpuMesh& GpuCache::Mesh(const std::shared_ptr<const engine::Mesh>& mesh, unsigned instanceBuffer) {
  MeshEntry& e = meshes_[mesh.get()];
  if (e.source.lock() == mesh && e.gpu.vao) return e.gpu;
  if (e.gpu.vao) FreeMesh(e.gpu);
  e = MeshEntry{mesh, {}};
  e.gpu.bounds = mesh->bounds();
  e.gpu.boxFaces = BoxFacesOf(*mesh);
  std::vector<Vertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = mesh->positions[i];
    // BoxFacesOf assumes the same upward normal where one is missing; the two defaults must stay
    // equal, or boxFaces would not describe what is drawn.
    Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
    Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0, 0);
    vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  std::vector<std::uint32_t> indices;
  for (const auto& sub : mesh->submeshes) {
    // The range is recorded before appending, so its first index is the size so far: sub-meshes of
    // 36 and 6 indices give (0, 36) and (36, 6).
    e.gpu.ranges.emplace_back(static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(sub.size()));
    indices.insert(indices.end(), sub.begin(), sub.end());
  }
  gl().glGenVertexArrays(1, &e.gpu.vao);
  // Bound before the buffers because the vertex array records the attribute pointers and the index
  // buffer binding made while it is bound.
  gl().glBindVertexArray(e.gpu.vao);
  gl().glGenBuffers(1, &e.gpu.vertexBuffer);
  gl().glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertexBuffer);
  gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  gl().glEnableVertexAttribArray(0);
  gl().glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
  gl().glEnableVertexAttribArray(1);
  gl().glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
  gl().glEnableVertexAttribArray(2);
  gl().glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl().glGenBuffers(1, &e.gpu.indexBuffer);
  gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.indexBuffer);
  gl().glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Instance attributes: model matrix columns (3..6), normal matrix columns (7..9).
  gl().glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Stores the enable flags and a divisor of 1, which advances these attributes once per instance;
  // this loop sets no offsets into the instance buffer.
  for (unsigned i = 0; i < 7; ++i) {
    gl().glEnableVertexAttribArray(3 + i);
    gl().glVertexAttribDivisor(3 + i, 1);
  }
  // Unbinding keeps later index buffer binds from altering this mesh's vertex array.
  gl().glBindVertexArray(0);
  return e.gpu;
}

void GpuCache::Purge() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) gl().glDeleteTextures(1, &it->second.id);
      // erase returns the next entry, so only the other branch advances.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      FreeMesh(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuCache::Release() {
  for (auto& [k, e] : textures_)
    if (e.id) gl().glDeleteTextures(1, &e.id);
  for (auto& [k, e] : meshes_) FreeMesh(e.gpu);
  textures_.clear();
  meshes_.clear();
}

namespace {
bool CompileStage(const char* name, GLuint shader, const char* source) {
  gl().glShaderSource(shader, 1, &source, nullptr);
  gl().glCompileShader(shader);
  GLint ok = 0;
  gl().glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  // Zero-filled, so the text is terminated even if GL writes nothing; longer logs are cut at 1023
  // characters.
  char log[1024] = {};
  gl().glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  Log::Error(std::string("Shader ") + name + ": " + log);
  return false;
}
}  // namespace

unsigned CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = gl().glCreateShader(GL_VERTEX_SHADER);
  GLuint fs = gl().glCreateShader(GL_FRAGMENT_SHADER);
  GLuint program = 0;
  // A vertex stage that fails skips the fragment stage, so only the first error is logged.
  if (CompileStage(name, vs, vertexSource) && CompileStage(name, fs, fragmentSource)) {
    program = gl().glCreateProgram();
    gl().glAttachShader(program, vs);
    gl().glAttachShader(program, fs);
    gl().glLinkProgram(program);
    GLint ok = 0;
    gl().glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      gl().glGetProgramInfoLog(program, sizeof log, nullptr, log);
      Log::Error(std::string("Shader ") + name + ": " + log);
      gl().glDeleteProgram(program);
      program = 0;
    }
  }
  // Reached on success and failure alike. GL keeps a shader attached to a live program until that
  // program is deleted, so a linked program still works.
  gl().glDeleteShader(vs);
  gl().glDeleteShader(fs);
  return program;
}

}  // namespace engine
