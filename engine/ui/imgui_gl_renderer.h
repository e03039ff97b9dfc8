#pragma once
// Draws Dear ImGui draw data with OpenGL ES 3.0 (GLSL ES 3.00). Texture ids in
// the draw data are Texture2D addresses, resolved through `textures`.

#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

struct ImDrawData;

namespace engine {

class Run;

class ImGuiGlRenderer {
 public:
  ImGuiGlRenderer() = default;
  ~ImGuiGlRenderer() = default;
  ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
  ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

  /// Returns the number of draw calls made.
  int Render(Run& run, const ImDrawData& data,
             const std::unordered_map<const void*, std::shared_ptr<Texture2D>>& textures);
  /// Frees the GL objects (the context is about to go).
  void Release();

 private:
  bool Prepare();
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
  int uProjection_ = -1, uTexture_ = -1;
  bool failed_ = false;
};

}  // namespace engine
