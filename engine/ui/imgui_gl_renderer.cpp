/*
 * Turns a frame of Dear ImGui draw data into OpenGL draw calls. The shader program and buffers are
 * built on the first frame that has something to draw, then reused until they are released. Each
 * draw list is uploaded whole into the same two buffers, and its commands are then drawn in order,
 * each with its own scissor rectangle and texture. The GL context must be current for both drawing
 * and releasing.
 */
#include "engine/ui/imgui_gl_renderer.h"

#include "engine/platform/gl_library.h"
#include <imgui.h>

#include <cstddef>

#include "engine/render/gpu_cache.h"

namespace engine {

namespace {
// The text starts right at the opening bracket because GLSL ES wants the version directive on the
// first line. Locations 0 to 2 must match the attribute setup in Prepare.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";
}  // namespace

// A failed compile is remembered, so it is not tried again each frame; Release clears that mark.
bool ImGuiGlRenderer::Prepare() {
  if (program_) return true;
  if (failed_) return false;
  program_ = CompileProgram("ui", kVertex, kFragment);
  if (!program_) {
    failed_ = true;
    return false;
  }
  uProjection_ = gl().glGetUniformLocation(program_, "uProjection");
  uTexture_ = gl().glGetUniformLocation(program_, "uTexture");
  gl().glGenVertexArrays(1, &vao_);
  gl().glGenBuffers(1, &vbo_);
  gl().glGenBuffers(1, &ebo_);
  // The vertex array object records the attribute layout and the element buffer binding, so Render
  // only has to bind it again. The array buffer binding is not part of it, but each attribute
  // pointer captures the buffer bound when it is set, so vbo_ must be bound first.
  gl().glBindVertexArray(vao_);
  gl().glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  gl().glEnableVertexAttribArray(0);
  gl().glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  gl().glEnableVertexAttribArray(1);
  gl().glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  gl().glEnableVertexAttribArray(2);
  // Colours are four bytes; normalising maps 0..255 to 0..1 for the shader.
  gl().glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  gl().glBindVertexArray(0);
  return true;
}

void ImGuiGlRenderer::Release() {
  if (program_) gl().glDeleteProgram(program_);
  if (vao_) gl().glDeleteVertexArrays(1, &vao_);
  if (vbo_) gl().glDeleteBuffers(1, &vbo_);
  if (ebo_) gl().glDeleteBuffers(1, &ebo_);
  // Zeroed ids make a second Release do nothing and let the next Render build everything again,
  // for instance in a new context.
  program_ = vao_ = vbo_ = ebo_ = 0;
  failed_ = false;
}

int ImGuiGlRenderer::Render(Run& run, const ImDrawData& data,
                            const std::unordered_map<const void*, std::shared_ptr<Texture2D>>& textures) {
  const int fbW = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
  const int fbH = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
  // Prepare is tested last, so an empty frame compiles nothing.
  if (fbW <= 0 || fbH <= 0 || data.TotalVtxCount == 0 || !Prepare()) return 0;
  GpuCache& cache = GpuCache::Of(run);

  gl().glEnable(GL_BLEND);
  gl().glBlendEquation(GL_FUNC_ADD);
  // Colour uses ordinary alpha blending, while alpha accumulates with a source factor of one, so
  // the target's coverage is not reduced by squaring the source alpha.
  gl().glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl().glDisable(GL_CULL_FACE);
  gl().glDisable(GL_DEPTH_TEST);
  gl().glEnable(GL_SCISSOR_TEST);
  gl().glViewport(0, 0, fbW, fbH);
  const float L = data.DisplayPos.x, R = data.DisplayPos.x + data.DisplaySize.x;
  const float T = data.DisplayPos.y, B = data.DisplayPos.y + data.DisplaySize.y;
  // Maps the display rectangle to clip space with y pointing down. Each row here is a matrix
  // column, as OpenGL expects without transposing. For an 800-wide display at 0, x = 800 gives 2 -
  // 1 = 1, the right edge; y = T gives 1, the top.
  const float ortho[4][4] = {
      {2.0f / (R - L), 0, 0, 0},
      {0, 2.0f / (T - B), 0, 0},
      {0, 0, -1, 0},
      {(R + L) / (L - R), (T + B) / (B - T), 0, 1},
  };
  gl().glUseProgram(program_);
  gl().glUniform1i(uTexture_, 0);
  gl().glUniformMatrix4fv(uProjection_, 1, GL_FALSE, &ortho[0][0]);
  gl().glActiveTexture(GL_TEXTURE0);
  gl().glBindVertexArray(vao_);
  gl().glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);

  int calls = 0;
  const ImVec2 clipOff = data.DisplayPos, clipScale = data.FramebufferScale;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Replaces the previous list's data, so a list's commands must be drawn before the next
    // upload.
    gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    gl().glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      // Clip rectangles come in display coordinates; this turns them into framebuffer pixels.
      const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x, y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
      const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x, y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
      if (x1 <= x0 || y1 <= y0) continue;
      // The scissor box is measured from the bottom left, so the lower edge is flipped. With a
      // 600-pixel-high framebuffer and a clip from y 100 to 150, the box starts at 450 and is 50
      // high.
      gl().glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbH) - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      auto it = textures.find(cmd.TextureId);
      // An id missing from the map draws with the white texture, which leaves the vertex colour
      // unchanged.
      gl().glBindTexture(GL_TEXTURE_2D, it != textures.end() ? cache.Texture(it->second) : cache.WhiteTexture());
      gl().glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
      ++calls;
    }
  }
  // Blending and the scissor test are switched off again, but culling and depth testing stay off;
  // later drawing must enable what it needs.
  gl().glDisable(GL_SCISSOR_TEST);
  gl().glDisable(GL_BLEND);
  gl().glBindVertexArray(0);
  gl().glUseProgram(0);
  return calls;
}

}  // namespace engine
