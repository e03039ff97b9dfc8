#pragma once
// The forward renderer of a run. In the Render phase, when a GL context exists,
// it clears the screen to the main camera's background and draws every enabled
// MeshRenderer on an active object that the camera may see (in its view, and
// not standing only in rooms that walls and shut doors hide, render_rooms.h):
// opaque materials first (their depth laid first in a pre-pass), grouped so
// that renderers sharing a mesh, a material and their lamps become one
// instanced draw call, the nearest batches first (what is near hides what is
// behind before it is shaded), then transparent ones back to front. Ambient,
// one directional light and up to kMaxPointLights lamps (each item lit only by
// those that reach it and, on boxes, a face it lights that the camera sees), emission, edge darkening of box faces, optional linear
// fog. Below a resolution scale of 1 (resolution_scale.h) the scene is drawn
// into a smaller target and stretched over the screen. Without a context
// (headless host, tests) it does nothing.

#include <cstdint>

namespace engine {

class GpuCache;
class Run;
struct Color;
struct ScreenState;

struct RenderStats {
  int drawCalls = 0;        ///< scene draw calls in the last frame
  int depthDrawCalls = 0;   ///< draw calls of the depth pre-pass, besides
  int meshesDrawn = 0;      ///< renderer × material pairs drawn
  int uiDrawCalls = 0;      ///< filled in by the UI renderer
  int hiddenByRooms = 0;    ///< renderers in view left out: their rooms cannot be seen
  int tiledDrawCalls = 0;   ///< of drawCalls, those that shaded a part of the screen (lampsByTile)
  std::int64_t frame = 0;   ///< frame the figures belong to
};

class RenderSystem {
 public:
  /// Made on first use (a Camera, Light or MeshRenderer waking up); registers the render hook.
  static RenderSystem& Of(Run& run);
  RenderSystem();
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Lays the depth of every opaque batch before shading any, so that each
  /// pixel is shaded once. It pays where the rasteriser shades in software
  /// (llvmpipe, the browser's SwiftShader).
  bool depthPrePass = true;
  /// Leaves out of a box face's program the lamps that no face seen from the
  /// camera turns towards (lamp_reach.h); off, each item takes every lamp
  /// whose range reaches its box. The picture is the same either way.
  bool lampsByFace = true;
  /// Shades a box lit by several lamps tile by tile of the screen (a 3 x 4
  /// grid), each tile with only the lamps that reach what it shows of the box
  /// (lamp_reach.h): more draw calls, fewer lamps per pixel. The picture is
  /// the same either way.
  bool lampsByTile = true;

  const RenderStats& stats() const { return stats_; }
  RenderStats& mutableStats() { return stats_; }

 private:
  void Draw();
  void ClearScreen(int width, int height, const Color& background);
  bool BindSceneTarget(int width, int height);
  void PresentSceneTarget(const ScreenState& screen);
  void DrawOpaque(GpuCache& cache);
  void DrawTransparent(GpuCache& cache);
  void Release();
  bool Prepare();

  struct Impl;
  Impl* impl_;
  RenderStats stats_;
};

}  // namespace engine
