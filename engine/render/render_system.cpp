#include "engine/render/render_system.h"

#include "engine/platform/gl_library.h"

#include <algorithm>
#include <array>
#include <bit>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/lamp_reach.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_rooms.h"
#include "engine/render/resolution_scale.h"
#include "engine/render/view_frustum.h"

namespace engine {

namespace {

// The vertex stage of the lit program and of the depth pre-pass. Positions are
// handed on relative to the camera (the fog's distance and the lamps' offsets
// need nothing more). With EDGE, each point's offset from the mesh bounds'
// centre and the face's half size along each axis, in world units of the drawn
// object (the axis the face looks along set very far): both are exact across a
// face, so the fragment stage finds the distance to the face's nearest edge with
// a few operations.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
#if FLAT_NORMAL
flat out vec3 vNormal;
#else
out vec3 vNormal;
#endif
out vec3 vView;
#if TEXTURE
out vec2 vUv;
#endif
#if EDGE
uniform vec3 uBoundsCenter;
uniform vec3 uBoundsHalf;
#if FLAT_NORMAL
out vec2 vEdge;
flat out vec2 vEdgeHalf;
#else
out vec3 vEdge;
flat out vec3 vEdgeHalf;
#endif
#endif
invariant gl_Position;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vView = world.xyz - uCameraPosition;
#if FLAT_NORMAL
  vNormal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
#else
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#endif
#if TEXTURE
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // texture rows run from the top, mesh UVs from the bottom
#endif
#if EDGE
  vec3 scale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
  vec3 offset = (aPosition - uBoundsCenter) * scale;
  vec3 halfSize = uBoundsHalf * scale;
#if FLAT_NORMAL
  // A box face: its two axes alone.
  vec3 along = abs(aNormal);
  if (along.x >= 0.5) {
    vEdge = offset.yz;
    vEdgeHalf = halfSize.yz;
  } else if (along.y >= 0.5) {
    vEdge = offset.xz;
    vEdgeHalf = halfSize.xz;
  } else {
    vEdge = offset.xy;
    vEdgeHalf = halfSize.xy;
  }
#else
  vEdge = offset;
  vEdgeHalf = mix(halfSize, vec3(1e4), step(0.5, abs(aNormal)));
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

// Lighting: ambient + one directional light + LAMPS point lights with a
// smooth fall-off to their range, the edge darkening of box faces (where EDGE
// is 1), the material's emission on top, then linear fog towards the fog
// colour. LAMPS, LAMP_SLOTS (LAMPS, at least 1), EDGE, TEXTURE (0 for a
// material without a texture, which would only multiply by white) and
// FLAT_NORMAL (a box-like mesh, whose triangles each have one normal: it is
// made whole once per vertex and not interpolated) are defined before it
// (LitVariant): each count of lamps is a program of its own, its loop of fixed
// length, since a software rasteriser runs a loop of varying length to its
// largest bound on every pixel. A software rasteriser also pays for every
// operation on every pixel, so what is the same for a whole draw is worked out
// once on the CPU (the lamps' 1/range², the fog's slope, the darkening's
// 1/width) and an unlit material is drawn as ambient 1 with no light, no lamps
// and no darkening.
const char* kFragment = R"(
precision mediump float;
#if FLAT_NORMAL
flat in vec3 vNormal;
#else
in vec3 vNormal;
#endif
in vec3 vView;
#if TEXTURE
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
#if EDGE
#if FLAT_NORMAL
in vec2 vEdge;
flat in vec2 vEdgeHalf;
#else
in vec3 vEdge;
flat in vec3 vEdgeHalf;
#endif
uniform vec3 uEdgeShade;  // amount, 1 / width in world units, 1 - amount
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // keep = clamp(distance * x + y, 0, 1): the share of the lit colour; z: on
uniform vec2 uFogAmount;  // the material's share of the fog, 1 - that share
uniform vec4 uPointPosition[LAMP_SLOTS];  // xyz from the camera, w 1 / range²
uniform vec3 uPointColor[LAMP_SLOTS];
out vec4 outColor;
void main() {
#if TEXTURE
  vec4 base = texture(uMainTex, vUv) * uColor;
#else
  vec4 base = uColor;
#endif
#if FLAT_NORMAL
  vec3 n = vNormal;
#else
  vec3 n = normalize(vNormal);
#endif
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
#if LAMPS > 0
  for (int i = 0; i < LAMPS; ++i) {
    vec3 toLamp = uPointPosition[i].xyz - vView;
    float d2 = dot(toLamp, toLamp);
    float t = d2 * uPointPosition[i].w;
    float x = max(1.0 - t, 0.0);
    // fall-off x² / (1 + 2t), times the cosine towards the lamp
    float facing = max(dot(n, toLamp), 0.0);
    light += uPointColor[i] * (x * x * facing * inversesqrt(max(d2, 1e-4)) / (1.0 + 2.0 * t));
  }
#endif
#if EDGE
  // Distance in world units from this point to the nearest edge of its face.
#if FLAT_NORMAL
  vec2 toEdge = vEdgeHalf - abs(vEdge);
  float s = clamp(min(toEdge.x, toEdge.y) * uEdgeShade.y, 0.0, 1.0);
#else
  vec3 toEdge = vEdgeHalf - abs(vEdge);
  float s = clamp(min(min(toEdge.x, toEdge.y), toEdge.z) * uEdgeShade.y, 0.0, 1.0);
#endif
  light *= uEdgeShade.z + uEdgeShade.x * (s * s * (3.0 - 2.0 * s));
#endif
  vec3 lit = base.rgb * light + uEmission;
  if (uFog.z > 0.5) {
    float keep = clamp(length(vView) * uFog.x + uFog.y, 0.0, 1.0) * uFogAmount.x + uFogAmount.y;
    lit = mix(uFogColor, lit, keep);
  }
  outColor = vec4(lit, base.a);
}
)";

// The lit program is made for every count of lamps from 0 to kMaxPointLights,
// since each lamp costs as much on every pixel as all the rest of the program:
// a batch takes the program of exactly its lamps.
constexpr int kLampVariants = kMaxPointLights + 1;

// What a variant of the lit program is made for.
struct LitVariant {
  int lamps = 0;  // how many
  bool edge = false;
  bool texture = false;
  bool flatNormal = false;  // a box-like mesh: one normal a triangle, made whole per vertex

  std::size_t Index() const {
    return static_cast<std::size_t>(lamps * 8 + (edge ? 4 : 0) + (texture ? 2 : 0) + (flatNormal ? 1 : 0));
  }
  std::string Defines() const {
    return std::string("#version 300 es\n#define EDGE ") + (edge ? "1" : "0") + "\n#define TEXTURE " +
           (texture ? "1" : "0") + "\n#define FLAT_NORMAL " + (flatNormal ? "1" : "0") + "\n";
  }
  std::string VertexSource() const { return Defines() + kVertex; }
  std::string FragmentSource() const {
    return Defines() + "#define LAMPS " + std::to_string(lamps) + "\n#define LAMP_SLOTS " +
           std::to_string(std::max(lamps, 1)) + "\n" + kFragment;
  }
};
constexpr std::size_t kLitVariants = kLampVariants * 8;

// One variant of the lit program and where its uniforms are.
struct LitProgram {
  GLuint id = 0;
  bool failed = false;
  int lampSlots = 0;
  std::int64_t frame = -1;      // the frame whose uniforms it holds
  std::uint32_t lamps = ~0u;    // the frame's lamps (bits) it holds
  int unlit = -1;               // whether its light is that of an unlit material (1) or the frame's (0)
  GLint uViewProjection = -1, uMainTex = -1, uColor = -1, uEmission = -1, uToLight = -1, uLightColor = -1,
        uAmbient = -1, uCameraPosition = -1, uFogColor = -1, uFog = -1, uFogAmount = -1, uPointPosition = -1,
        uPointColor = -1, uBoundsCenter = -1, uBoundsHalf = -1, uEdgeShade = -1;

  bool Make(const LitVariant& v) {
    if (id) return true;
    if (failed) return false;
    const std::string vertex = v.VertexSource();
    const std::string fragment = v.FragmentSource();
    id = CompileProgram("lit", vertex.c_str(), fragment.c_str());
    if (!id) {
      failed = true;  // logged once; what needs it stays undrawn rather than spamming
      return false;
    }
    lampSlots = v.lamps;
    uViewProjection = gl().glGetUniformLocation(id, "uViewProjection");
    uMainTex = gl().glGetUniformLocation(id, "uMainTex");
    uColor = gl().glGetUniformLocation(id, "uColor");
    uEmission = gl().glGetUniformLocation(id, "uEmission");
    uToLight = gl().glGetUniformLocation(id, "uToLight");
    uLightColor = gl().glGetUniformLocation(id, "uLightColor");
    uAmbient = gl().glGetUniformLocation(id, "uAmbient");
    uCameraPosition = gl().glGetUniformLocation(id, "uCameraPosition");
    uFogColor = gl().glGetUniformLocation(id, "uFogColor");
    uFog = gl().glGetUniformLocation(id, "uFog");
    uFogAmount = gl().glGetUniformLocation(id, "uFogAmount");
    uPointPosition = gl().glGetUniformLocation(id, "uPointPosition");
    uPointColor = gl().glGetUniformLocation(id, "uPointColor");
    uBoundsCenter = gl().glGetUniformLocation(id, "uBoundsCenter");
    uBoundsHalf = gl().glGetUniformLocation(id, "uBoundsHalf");
    uEdgeShade = gl().glGetUniformLocation(id, "uEdgeShade");
    return true;
  }
  void Release() {
    if (id) gl().glDeleteProgram(id);
    *this = LitProgram{};
  }
};

// What every variant is given once a frame.
struct FrameUniforms {
  Mat4 viewProjection{1.0f};
  Vec3 toLight{0, 1, 0}, lightColor{0, 0, 0}, ambient{0, 0, 0}, camera{0, 0, 0}, fogColor{0, 0, 0}, fog{0, 0, 0};
};

// The depth pre-pass writes depth only.
const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(0.0); }
)";

// One gathered lamp. `reach` is negative while the camera is inside the range: a lamp 4 units away
// with range 6 has -2.
struct PointLight {
  Vec3 position;
  float range;
  Color color;
  float reach;  // distance of the camera beyond the range; lower is nearer
};

// Read raw by the instance attributes: 25 floats, 100 bytes, both matrices stored column by
// column.
struct Instance {
  float model[16];
  float normal[9];
};

// What a material sets for a draw. Renderers whose materials look the same and
// share a mesh go up in one instanced draw, though each has its own material.
struct Look {
  const Texture2D* texture;
  float color[4];
  float emission[3];
  float edge[2];
  float fog;
  bool lit;
  bool transparent;

  static Look Of(const Material& m) {
    const Color c = m.color();
    const Color e = m.IsKeywordEnabled("_EMISSION") ? m.emissionColor() : Color::black();
    return Look{m.mainTexture().get(), {c.r, c.g, c.b, c.a}, {e.r, e.g, e.b},
                {m.edgeShade(), m.edgeShadeWidth()}, m.fogAmount(), !m.unlit(),
                m.blendMode() == BlendMode::Transparent};
  }
  auto Tie() const {
    return std::tie(texture, color[0], color[1], color[2], color[3], emission[0], emission[1], emission[2], edge[0],
                    edge[1], fog, lit, transparent);
  }
  bool operator<(const Look& o) const { return Tie() < o.Tie(); }
  bool operator==(const Look& o) const { return Tie() == o.Tie(); }
};

struct Item {
  const Material* material;
  Look look;
  std::shared_ptr<const Mesh> mesh;
  int submesh;
  Mat4 model;
  Bounds world;  // the world box around it
  const GpuMesh* gpu;  // its mesh's GPU copy: local bounds, box faces
  std::uint32_t lamps;  // bits of the frame's lamps that reach it
  // Opaque: squared distance from the camera to the item's world box (0 inside
  // it), nearest drawn first. Transparent: distance along the view, farthest first.
  float depth;
  std::uint32_t order;  // place in the gathering, to break ties
};

// Consecutive items that go up in one instanced draw call.
struct Batch {
  std::size_t begin, end;  // items
  std::size_t firstInstance;
  float nearest;
  std::uint32_t lamps;  // bits of the frame's lamps that reach its items
};

bool SameBatch(const Item& a, const Item& b) {
  return a.look == b.look && a.mesh == b.mesh && a.submesh == b.submesh && a.lamps == b.lamps;
}

Instance MakeInstance(const Mat4& m) {
  Instance in{};
  std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, in.model);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
  // of (2, 1, 1) multiplies a normal's x by 0.5.
  glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
  std::copy(glm::value_ptr(n), glm::value_ptr(n) + 9, in.normal);
  return in;
}

float SquaredDistanceTo(const Bounds& box, const Vec3& p) {
  const Vec3 outside = glm::max(glm::abs(p - box.center) - box.extents, Vec3(0.0f));
  return glm::dot(outside, outside);
}

// What the frame is drawn from: the main camera's matrices and place.
struct FrameView {
  Mat4 view;
  Mat4 viewProjection;
  Vec3 cameraPosition;
  const RoomSight* sight;  // which rooms show, and where on the screen
};

}  // namespace

struct RenderSystem::Impl {
  // The smaller target the scene is drawn into at a resolution scale below 1.
  GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
  GLuint stretchProgram = 0, stretchVao = 0, stretchIndices = 0;
  bool stretchFailed = false;
  int sceneWidth = 0, sceneHeight = 0;
  bool sceneTargetFailed = false;
  std::array<LitProgram, kLitVariants> programs;  // by LitVariant::Index
  LitProgram* current = nullptr;                         // the program in use
  GLuint depthProgram = 0;  // the depth pre-pass's
  GLint depthViewProjection = -1;
  bool depthFailed = false;
  std::int64_t frameNumber = 0;
  FrameUniforms frameUniforms;
  GLuint instanceBuffer = 0;
  std::int64_t framesSincePurge = 0;
  // Lists of the frame, kept between frames so that a steady frame allocates nothing.
  std::vector<MeshRenderer*> renderers;
  std::vector<Light*> lights;
  std::vector<Item> opaque, transparent;
  std::vector<Batch> opaqueBatches, transparentBatches;
  std::vector<Instance> instances;
  std::vector<PointLight> points;
  // The lamps' uniforms of the frame.
  float pointPositions[kMaxPointLights * 4] = {};
  float pointColors[kMaxPointLights * 3] = {};

  void GatherItems(Run& run, GpuCache& cache, const FrameView& frame, RenderStats& stats);
  void OrderItems();
  void GatherLights(Run& run, const FrameView& frame);
  void AssignLamps(const FrameView& frame, bool byFace);
  void SetFrameUniforms(Run& run, const FrameView& frame);
  LitProgram* Use(std::uint32_t lamps, const Material& m, bool flatNormal);
  const GpuMesh& BindBatch(GpuCache& cache, const Item& first, const Batch& b);
  static void DrawInstanced(const GpuMesh& gm, const Item& first, const Batch& b);
  bool DrawDepth(GpuCache& cache, RenderStats& stats);
  void SetLamps(LitProgram& p, std::uint32_t lamps);
  void UploadInstances();
  void DrawBatches(GpuCache& cache, const std::vector<Item>& items, const std::vector<Batch>& batches,
                   RenderStats& stats, bool byTile);
  void SetTiles(const Mat4& viewProjection, int width, int height);
  bool SplitByTile(const Batch& b, const std::vector<Item>& items, const Vec3& eye);

  // The screen in tiles, for lighting big boxes by what each tile shows of them.
  struct Tile {
    int x, y, width, height;  // pixels of the target
    ScreenRegion region;
  };
  static constexpr int kTileColumns = 3, kTileRows = 4;
  std::array<Tile, kTileColumns * kTileRows> tiles{};
  // The batch being split: per tile, its lamps there and whether any of it shows.
  std::array<LampReach, kTileColumns * kTileRows> tileLamps{};
  std::array<LampSphere, kMaxPointLights> lampSpheres{};
  Vec3 eye{0, 0, 0};
};

// Every material of every renderer the camera may see becomes an item.
void RenderSystem::Impl::GatherItems(Run& run, GpuCache& cache, const FrameView& frame, RenderStats& stats) {
  const ViewFrustum frustum(frame.viewProjection);
  opaque.clear();
  transparent.clear();
  run.FindObjectsOfType(renderers);
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->submeshes.empty()) continue;
    const Mat4& model = r->transform()->localToWorldMatrix();
    const GpuMesh& gpu = cache.Mesh(r->mesh, instanceBuffer);
    const Bounds world = ViewFrustum::WorldBounds(gpu.bounds, model);
    if (!frustum.MaySee(world)) continue;
    if (!frame.sight->MaySee(r->rooms, frame.viewProjection, world)) {  // behind walls and shut doors
      ++stats.hiddenByRooms;
      continue;
    }
    const auto& mats = r->sharedMaterials();
    for (std::size_t i = 0; i < mats.size(); ++i) {
      if (!mats[i]) continue;
      int sub = std::min(static_cast<int>(i), r->mesh->subMeshCount() - 1);
      const auto order = static_cast<std::uint32_t>(opaque.size() + transparent.size());
      Item item{mats[i].get(), Look::Of(*mats[i]), r->mesh, sub, model, world, &gpu, 0, 0, order};
      if (mats[i]->blendMode() == BlendMode::Transparent) {
        item.depth = (frame.view * Vec4(Vec3(model[3]), 1.0f)).z;
        transparent.push_back(std::move(item));
      } else {
        item.depth = SquaredDistanceTo(world, frame.cameraPosition);
        opaque.push_back(std::move(item));
      }
    }
  }
}

// Opaque items are grouped into batches of one look and mesh, nearest instance
// first inside each, and the batches go nearest first: what is drawn first
// hides the pixels behind it, which then cost no shading. Transparent items go
// back to front, a batch being a run of neighbours that look the same.
void RenderSystem::Impl::OrderItems() {
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (!(a.look == b.look)) return a.look < b.look;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.lamps != b.lamps) return a.lamps < b.lamps;
    return a.depth < b.depth;
  });
  // Ties keep the order of gathering (std::stable_sort would take a heap buffer each frame).
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  const auto batch = [](const std::vector<Item>& items, std::vector<Batch>& out) {
    out.clear();
    for (std::size_t i = 0; i < items.size();) {
      std::size_t j = i + 1;
      while (j < items.size() && SameBatch(items[j], items[i])) ++j;
      out.push_back(Batch{i, j, 0, items[i].depth, items[i].lamps});
      i = j;
    }
  };
  batch(opaque, opaqueBatches);
  batch(transparent, transparentBatches);
  std::sort(opaqueBatches.begin(), opaqueBatches.end(), [](const Batch& a, const Batch& b) {
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.begin < b.begin;
  });
}

// The directional light and the lamps nearest the camera.
void RenderSystem::Impl::GatherLights(Run& run, const FrameView& frame) {
  points.clear();
  run.FindObjectsOfType(lights);
  for (Light* l : lights) {
    if (!l->isActiveAndEnabled() || l->type == LightType::Directional) continue;
    if (l->range > 0 && l->intensity > 0) {
      const Vec3 at = l->transform()->position();
      // How far the camera is outside the lamp's reach: the nearest lamps light what is seen.
      points.push_back({at, l->range, l->color * l->intensity, glm::length(at - frame.cameraPosition) - l->range});
    }
  }
  if (points.size() > static_cast<std::size_t>(kMaxPointLights)) {
    std::partial_sort(points.begin(), points.begin() + kMaxPointLights, points.end(),
                      [](const PointLight& a, const PointLight& b) { return a.reach < b.reach; });
    points.resize(kMaxPointLights);
  }
}

// Each item is lit only by the lamps that reach it: a lamp adds nothing
// beyond its range, nor to a box face turned away from it, so leaving it out
// of the item's program keeps every pixel as it was, at less cost per pixel
// (lamp_reach.h). Items go up in one batch only with the same lamps.
void RenderSystem::Impl::AssignLamps(const FrameView& frame, bool byFace) {
  for (std::size_t l = 0; l < points.size(); ++l)
    lampSpheres[l] = {points[l].position, points[l].range * 1.01f};  // a hair wider, against rounding in the shader
  eye = frame.cameraPosition;
  const std::span<const LampSphere> lamps(lampSpheres.data(), points.size());
  const auto assign = [&](std::vector<Item>& items) {
    for (Item& item : items)
      item.lamps = LampsReaching(item.gpu->bounds, byFace ? item.gpu->boxFaces : 0, item.model, item.world,
                                 frame.cameraPosition, lamps)
                       .lamps;
  };
  assign(opaque);
  assign(transparent);
}

// The lamps `lamps` (bits of `points`) go up in their order into `p`'s slots,
// one slot each.
void RenderSystem::Impl::SetLamps(LitProgram& p, std::uint32_t lamps) {
  if (lamps == p.lamps) return;
  p.lamps = lamps;
  if (p.lampSlots == 0) return;
  float positions[kMaxPointLights * 4] = {};
  float colors[kMaxPointLights * 3] = {};
  int n = 0;
  for (std::size_t l = 0; l < points.size(); ++l) {
    if (!(lamps & (1u << l))) continue;
    std::copy(pointPositions + l * 4, pointPositions + l * 4 + 4, positions + n * 4);
    std::copy(pointColors + l * 3, pointColors + l * 3 + 3, colors + n * 3);
    ++n;
  }
  gl().glUniform4fv(p.uPointPosition, p.lampSlots, positions);
  gl().glUniform3fv(p.uPointColor, p.lampSlots, colors);
}

// The frame's values, for each variant as it is first used in the frame.
void RenderSystem::Impl::SetFrameUniforms(Run& run, const FrameView& frame) {
  const RenderSettings& look = RenderSettings::Of(run);
  Light* light = nullptr;
  for (Light* l : lights)
    if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
      light = l;
      break;
    }
  FrameUniforms& f = frameUniforms;
  f.viewProjection = frame.viewProjection;
  f.toLight = light ? -light->transform()->forward() : glm::normalize(Vec3(0.3f, 1.0f, -0.4f));
  const Color lc = light ? light->color * light->intensity : Color::black();
  f.lightColor = Vec3(lc.r, lc.g, lc.b);
  f.ambient = Vec3(look.ambientLight.r, look.ambientLight.g, look.ambientLight.b);
  f.camera = frame.cameraPosition;
  f.fogColor = Vec3(look.fogColor.r, look.fogColor.g, look.fogColor.b);
  // The share of the lit colour that is kept falls from 1 at the fog's start
  // to 0 at its end: (end - distance) / (end - start), as distance * x + y.
  const float fogSlope = 1.0f / std::max(look.fogEndDistance - look.fogStartDistance, 0.001f);
  f.fog = Vec3(-fogSlope, look.fogEndDistance * fogSlope, look.fog ? 1.0f : 0.0f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointLight& p = points[i];
    pointPositions[i * 4 + 0] = p.position.x - frame.cameraPosition.x;
    pointPositions[i * 4 + 1] = p.position.y - frame.cameraPosition.y;
    pointPositions[i * 4 + 2] = p.position.z - frame.cameraPosition.z;
    pointPositions[i * 4 + 3] = 1.0f / (p.range * p.range);
    pointColors[i * 3 + 0] = p.color.r;
    pointColors[i * 3 + 1] = p.color.g;
    pointColors[i * 3 + 2] = p.color.b;
  }
  ++frameNumber;
  current = nullptr;
}

// The variant for `lamps` (bits of `points`) and material `m`, made if need be, in use and given
// the frame's values; null when it cannot be made. An unlit material takes the
// program without lamps or darkening, its light white.
LitProgram* RenderSystem::Impl::Use(std::uint32_t lamps, const Material& m, bool flatNormal) {
  const bool unlit = m.unlit();
  const LitVariant variant{unlit ? 0 : std::popcount(lamps), !unlit && m.edgeShade() > 0,
                           m.mainTexture() != nullptr, flatNormal};
  LitProgram& p = programs[variant.Index()];
  if (!p.Make(variant)) return nullptr;
  if (&p != current) {
    gl().glUseProgram(p.id);
    current = &p;
  }
  if (p.frame != frameNumber) {
    const FrameUniforms& f = frameUniforms;
    gl().glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    if (p.uMainTex >= 0) gl().glUniform1i(p.uMainTex, 0);
    gl().glUniform3f(p.uToLight, f.toLight.x, f.toLight.y, f.toLight.z);
    gl().glUniform3f(p.uCameraPosition, f.camera.x, f.camera.y, f.camera.z);
    gl().glUniform3f(p.uFogColor, f.fogColor.x, f.fogColor.y, f.fogColor.z);
    gl().glUniform3f(p.uFog, f.fog.x, f.fog.y, f.fog.z);
    p.frame = frameNumber;
    p.lamps = ~0u;  // the frame's lamps are new
    p.unlit = -1;   // and so is its light
  }
  if (p.unlit != (unlit ? 1 : 0)) {
    const FrameUniforms& f = frameUniforms;
    const Vec3 ambient = unlit ? Vec3(1.0f) : f.ambient;
    const Vec3 lightColor = unlit ? Vec3(0.0f) : f.lightColor;
    gl().glUniform3f(p.uAmbient, ambient.x, ambient.y, ambient.z);
    gl().glUniform3f(p.uLightColor, lightColor.x, lightColor.y, lightColor.z);
    p.unlit = unlit ? 1 : 0;
  }
  SetLamps(p, unlit ? 0u : lamps);
  return &p;
}

// All instances of the frame go up in one buffer, batch after batch in drawing
// order; each batch points into it.
void RenderSystem::Impl::UploadInstances() {
  instances.clear();
  instances.reserve(opaque.size() + transparent.size());
  const auto add = [this](const std::vector<Item>& items, std::vector<Batch>& batches) {
    for (Batch& b : batches) {
      b.firstInstance = instances.size();
      for (std::size_t i = b.begin; i < b.end; ++i) instances.push_back(MakeInstance(items[i].model));
    }
  };
  add(opaque, opaqueBatches);
  add(transparent, transparentBatches);
  gl().glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                    GL_STREAM_DRAW);
}

// The tiles of a target of `width` x `height` pixels: they share out its
// pixels, each pixel to one tile; each tile's region is a pixel wider on every
// side than the tile, so that it holds every pixel centre of the tile.
void RenderSystem::Impl::SetTiles(const Mat4& viewProjection, int width, int height) {
  for (int row = 0; row < kTileRows; ++row)
    for (int column = 0; column < kTileColumns; ++column) {
      Tile& t = tiles[static_cast<std::size_t>(row * kTileColumns + column)];
      t.x = width * column / kTileColumns;
      t.y = height * row / kTileRows;
      t.width = width * (column + 1) / kTileColumns - t.x;
      t.height = height * (row + 1) / kTileRows - t.y;
      const auto ndc = [](int pixel, int size) { return 2.0f * static_cast<float>(pixel) / static_cast<float>(size) - 1.0f; };
      t.region = ScreenRegion::Of(viewProjection, ndc(t.x - 1, width), ndc(t.y - 1, height),
                                  ndc(t.x + t.width + 1, width), ndc(t.y + t.height + 1, height));
    }
}

// Whether batch `b` is better shaded tile by tile: a box lit by several lamps
// of which some tiles need fewer. Fills tileLamps.
bool RenderSystem::Impl::SplitByTile(const Batch& b, const std::vector<Item>& items, const Vec3& at) {
  if (std::popcount(b.lamps) < 2) return false;
  const Item& first = items[b.begin];
  if (!first.gpu->boxFaces || first.material->unlit()) return false;
  const std::span<const LampSphere> lamps(lampSpheres.data(), points.size());
  bool fewer = false;
  for (std::size_t t = 0; t < tiles.size(); ++t) {
    LampReach reach{0, false};
    for (std::size_t i = b.begin; i < b.end; ++i) {
      const Item& item = items[i];
      const LampReach r = LampsReaching(item.gpu->bounds, item.gpu->boxFaces, item.model, item.world, at, lamps,
                                        &tiles[t].region);
      if (!r.shows) continue;
      reach.shows = true;
      reach.lamps |= r.lamps & item.lamps;
    }
    tileLamps[t] = reach;
    if (reach.shows && reach.lamps != b.lamps) fewer = true;
  }
  return fewer;
}

void RenderSystem::Impl::DrawBatches(GpuCache& cache, const std::vector<Item>& items, const std::vector<Batch>& batches,
                                     RenderStats& stats, bool byTile) {
  for (const Batch& b : batches) {
    const Item& first = items[b.begin];
    const Material& m = *first.material;
    const GpuMesh* gm = nullptr;
    // One draw of the batch with `lamps`; false when its program cannot be made.
    const auto draw = [&](std::uint32_t lamps) {
      LitProgram* program = Use(lamps, m, first.gpu->boxFaces != 0);
      if (!program) return false;
      const LitProgram& p = *program;
      if (!gm) {
        gm = &BindBatch(cache, first, b);
        if (m.mainTexture()) gl().glBindTexture(GL_TEXTURE_2D, cache.Texture(m.mainTexture()));
      }
      Color c = m.color();
      gl().glUniform4f(p.uColor, c.r, c.g, c.b, m.blendMode() == BlendMode::Transparent ? c.a : 1.0f);
      Color e = m.IsKeywordEnabled("_EMISSION") ? m.emissionColor() : Color::black();
      gl().glUniform3f(p.uEmission, e.r, e.g, e.b);
      gl().glUniform2f(p.uFogAmount, m.fogAmount(), 1.0f - m.fogAmount());
      if (p.uEdgeShade >= 0) {
        gl().glUniform3f(p.uEdgeShade, m.edgeShade(), 1.0f / std::max(m.edgeShadeWidth(), 0.001f), 1.0f - m.edgeShade());
        const Bounds& bounds = gm->bounds;
        gl().glUniform3f(p.uBoundsCenter, bounds.center.x, bounds.center.y, bounds.center.z);
        gl().glUniform3f(p.uBoundsHalf, bounds.extents.x, bounds.extents.y, bounds.extents.z);
      }
      DrawInstanced(*gm, first, b);
      stats.drawCalls += 1;
      return true;
    };
    if (!byTile || !SplitByTile(b, items, eye)) {
      if (draw(b.lamps)) stats.meshesDrawn += static_cast<int>(b.end - b.begin);
      continue;
    }
    // Tile by tile, each run of neighbouring tiles in a row with the same lamps
    // in one draw; a tile that shows none of the batch is not drawn.
    gl().glEnable(GL_SCISSOR_TEST);
    bool drawn = false;
    for (int row = 0; row < kTileRows; ++row) {
      for (int column = 0; column < kTileColumns;) {
        const auto at = static_cast<std::size_t>(row * kTileColumns + column);
        int end = column + 1;
        while (end < kTileColumns && tileLamps[at + static_cast<std::size_t>(end - column)].shows == tileLamps[at].shows &&
               tileLamps[at + static_cast<std::size_t>(end - column)].lamps == tileLamps[at].lamps)
          ++end;
        if (tileLamps[at].shows) {
          const Tile& t = tiles[at];
          const Tile& last = tiles[at + static_cast<std::size_t>(end - column - 1)];
          gl().glScissor(t.x, t.y, last.x + last.width - t.x, t.height);
          if (draw(tileLamps[at].lamps)) {
            drawn = true;
            stats.tiledDrawCalls += 1;
          }
        }
        column = end;
      }
    }
    gl().glDisable(GL_SCISSOR_TEST);
    if (drawn) stats.meshesDrawn += static_cast<int>(b.end - b.begin);
  }
}

// The batch's mesh and its instances, bound for a draw.
const GpuMesh& RenderSystem::Impl::BindBatch(GpuCache& cache, const Item& first, const Batch& b) {
  const GpuMesh& gm = cache.Mesh(first.mesh, instanceBuffer);
  gl().glBindVertexArray(gm.vao);
  gl().glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const std::size_t base = b.firstInstance * sizeof(Instance);
  for (unsigned c = 0; c < 4; ++c)
    gl().glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                               reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
  for (unsigned c = 0; c < 3; ++c)
    gl().glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                               reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
  return gm;
}

void RenderSystem::Impl::DrawInstanced(const GpuMesh& gm, const Item& first, const Batch& b) {
  auto [start, count] = gm.ranges[static_cast<std::size_t>(first.submesh)];
  gl().glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::size_t>(start) * sizeof(std::uint32_t)),
                               static_cast<GLsizei>(b.end - b.begin));
}

// The opaque batches' depth alone, nearest first, before any is shaded; false
// when the program for it cannot be made (the batches are then shaded as they come).
bool RenderSystem::Impl::DrawDepth(GpuCache& cache, RenderStats& stats) {
  if (depthFailed) return false;
  if (!depthProgram) {
    const std::string vertex = LitVariant{}.VertexSource();
    depthProgram = CompileProgram("depth", vertex.c_str(), kDepthFragment);
    if (!depthProgram) {
      depthFailed = true;
      return false;
    }
    depthViewProjection = gl().glGetUniformLocation(depthProgram, "uViewProjection");
  }
  gl().glUseProgram(depthProgram);
  current = nullptr;
  gl().glUniformMatrix4fv(depthViewProjection, 1, GL_FALSE, glm::value_ptr(frameUniforms.viewProjection));
  gl().glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (const Batch& b : opaqueBatches) {
    const Item& first = opaque[b.begin];
    DrawInstanced(BindBatch(cache, first, b), first, b);
    stats.depthDrawCalls += 1;
  }
  gl().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  return true;
}

RenderSystem& RenderSystem::Of(Run& run) { return run.State<RenderSystem>(); }

// Both callbacks capture `this`, so the object must stay at one address for as long as they can
// run.
RenderSystem::RenderSystem() : impl_(new Impl) {
  Run& run = Run::Current();
  run.AddPhaseHook(hook_order::kRenderScene, [this] { Draw(); });
  ScreenState::Of(run).onGraphicsLost.push_back([this] { Release(); });
}

// Frees no GL objects; that is left to Release, which needs the context.
RenderSystem::~RenderSystem() { delete impl_; }

// Binds a target of `width` x `height` for the scene, made or resized as needed;
// false (and drawing goes straight to the screen) when the driver refuses it.
bool RenderSystem::BindSceneTarget(int width, int height) {
  Impl& m = *impl_;
  if (m.sceneTargetFailed) return false;
  if (!m.sceneFramebuffer) {
    gl().glGenFramebuffers(1, &m.sceneFramebuffer);
    gl().glGenTextures(1, &m.sceneColor);
    gl().glGenRenderbuffers(1, &m.sceneDepth);
  }
  gl().glBindFramebuffer(GL_FRAMEBUFFER, m.sceneFramebuffer);
  if (m.sceneWidth != width || m.sceneHeight != height) {
    gl().glBindTexture(GL_TEXTURE_2D, m.sceneColor);
    gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl().glBindTexture(GL_TEXTURE_2D, 0);
    gl().glBindRenderbuffer(GL_RENDERBUFFER, m.sceneDepth);
    gl().glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl().glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl().glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m.sceneColor, 0);
    gl().glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.sceneDepth);
    m.sceneWidth = width;
    m.sceneHeight = height;
    if (gl().glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
      m.sceneTargetFailed = true;  // the scene is drawn at the full size instead
      return false;
    }
  }
  return true;
}

namespace {
// The smaller scene stretched over the screen by one triangle that covers it,
// sampled with the texture unit's bilinear filter (as a blit with GL_LINEAR).
const char* kStretchVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
  vUv = corner * 0.5;
  gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";
const char* kStretchFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = texture(uScene, vUv); }
)";
}  // namespace

void RenderSystem::PresentSceneTarget(const ScreenState& screen) {
  Impl& m = *impl_;
  if (!m.stretchProgram && !m.stretchFailed) {
    m.stretchProgram = CompileProgram("stretch", kStretchVertex, kStretchFragment);
    m.stretchFailed = m.stretchProgram == 0;
    if (m.stretchProgram) {
      gl().glGenVertexArrays(1, &m.stretchVao);
      gl().glGenBuffers(1, &m.stretchIndices);
      gl().glBindVertexArray(m.stretchVao);
      const std::uint16_t corners[3] = {0, 1, 2};
      gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.stretchIndices);
      gl().glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
      gl().glBindVertexArray(0);
    }
  }
  gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl().glViewport(0, 0, screen.width, screen.height);
  if (m.stretchFailed) {
    gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, m.sceneFramebuffer);
    gl().glBlitFramebuffer(0, 0, m.sceneWidth, m.sceneHeight, 0, 0, screen.width, screen.height, GL_COLOR_BUFFER_BIT,
                           GL_LINEAR);
    gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  gl().glDisable(GL_DEPTH_TEST);
  gl().glDisable(GL_BLEND);
  gl().glDisable(GL_CULL_FACE);
  gl().glDisable(GL_SCISSOR_TEST);
  gl().glUseProgram(m.stretchProgram);
  gl().glActiveTexture(GL_TEXTURE0);
  gl().glBindTexture(GL_TEXTURE_2D, m.sceneColor);
  gl().glBindVertexArray(m.stretchVao);
  gl().glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
  gl().glBindVertexArray(0);
  gl().glBindTexture(GL_TEXTURE_2D, 0);
  gl().glUseProgram(0);
  m.current = nullptr;
}

void RenderSystem::Release() {
  for (LitProgram& p : impl_->programs) p.Release();
  if (impl_->depthProgram) gl().glDeleteProgram(impl_->depthProgram);
  impl_->depthProgram = 0;
  impl_->depthFailed = false;
  impl_->current = nullptr;
  if (impl_->instanceBuffer) gl().glDeleteBuffers(1, &impl_->instanceBuffer);
  if (impl_->sceneFramebuffer) gl().glDeleteFramebuffers(1, &impl_->sceneFramebuffer);
  if (impl_->sceneColor) gl().glDeleteTextures(1, &impl_->sceneColor);
  if (impl_->stretchProgram) gl().glDeleteProgram(impl_->stretchProgram);
  if (impl_->stretchVao) gl().glDeleteVertexArrays(1, &impl_->stretchVao);
  if (impl_->stretchIndices) gl().glDeleteBuffers(1, &impl_->stretchIndices);
  impl_->stretchProgram = impl_->stretchVao = impl_->stretchIndices = 0;
  impl_->stretchFailed = false;
  if (impl_->sceneDepth) gl().glDeleteRenderbuffers(1, &impl_->sceneDepth);
  impl_->sceneFramebuffer = impl_->sceneColor = impl_->sceneDepth = 0;
  impl_->sceneWidth = impl_->sceneHeight = 0;
  impl_->sceneTargetFailed = false;
  impl_->instanceBuffer = 0;
}

// The program without lamps stands for them all: if it cannot be made, the scene stays undrawn.
bool RenderSystem::Prepare() {
  if (!impl_->programs[0].Make(LitVariant{})) return false;
  if (!impl_->instanceBuffer) gl().glGenBuffers(1, &impl_->instanceBuffer);
  return true;
}

void RenderSystem::Draw() {
  Run& run = Run::Current();
  const ScreenState& screen = ScreenState::Of(run);
  stats_ = RenderStats{};
  stats_.frame = run.GetTime().frameCount;
  if (!screen.hasGraphics) return;

  Camera* camera = Camera::main();
  ResolutionScale& scale = ResolutionScale::Of(run);
  scale.aim = ResolutionScale::AimFor(ApplicationState::Of(run).targetFrameRate);
  scale.Observe(run.GetTime().unscaledDeltaTime);
  const int width = std::max(1, static_cast<int>(static_cast<float>(screen.width) * scale.current + 0.5f));
  const int height = std::max(1, static_cast<int>(static_cast<float>(screen.height) * scale.current + 0.5f));
  const bool small = camera && scale.current < 1.0f && BindSceneTarget(width, height);
  ClearScreen(small ? width : screen.width, small ? height : screen.height,
              camera ? camera->backgroundColor : Color::black());
  if (!camera || !Prepare()) {
    if (small) PresentSceneTarget(screen);
    return;
  }
  GpuCache& cache = GpuCache::Of(run);
  if (++impl_->framesSincePurge > 600) {
    cache.Purge();
    impl_->framesSincePurge = 0;
  }
  const Mat4 view = camera->worldToCameraMatrix();
  const Mat4 viewProjection = camera->projectionMatrix() * view;
  const Vec3 eye = camera->transform()->position();
  const RoomSight& sight = RenderRooms::Of(run).Look(viewProjection, eye, RenderRooms::NearReach(*camera));
  const FrameView frame{view, viewProjection, eye, &sight};

  impl_->GatherItems(run, cache, frame, stats_);
  impl_->GatherLights(run, frame);
  impl_->AssignLamps(frame, lampsByFace);
  impl_->OrderItems();
  impl_->SetFrameUniforms(run, frame);
  impl_->SetTiles(viewProjection, small ? width : screen.width, small ? height : screen.height);
  impl_->UploadInstances();
  DrawOpaque(cache);
  DrawTransparent(cache);
  gl().glBindVertexArray(0);
  gl().glUseProgram(0);
  if (small) PresentSceneTarget(screen);
}

void RenderSystem::ClearScreen(int width, int height, const Color& background) {
  gl().glViewport(0, 0, width, height);
  gl().glDisable(GL_SCISSOR_TEST);
  gl().glDepthMask(GL_TRUE);
  gl().glClearColor(background.r, background.g, background.b, 1.0f);
  gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderSystem::DrawOpaque(GpuCache& cache) {
  gl().glActiveTexture(GL_TEXTURE0);
  gl().glEnable(GL_DEPTH_TEST);
  gl().glDepthFunc(GL_LEQUAL);
  gl().glEnable(GL_CULL_FACE);
  gl().glCullFace(GL_BACK);
  gl().glFrontFace(GL_CCW);
  gl().glDisable(GL_BLEND);
  if (depthPrePass && impl_->DrawDepth(cache, stats_)) {
    gl().glDepthMask(GL_FALSE);  // the depth is laid; each pixel is shaded once, by what shows
  }
  impl_->DrawBatches(cache, impl_->opaque, impl_->opaqueBatches, stats_, lampsByTile);
  gl().glDepthMask(GL_TRUE);
}

void RenderSystem::DrawTransparent(GpuCache& cache) {
  if (impl_->transparent.empty()) return;
  gl().glEnable(GL_BLEND);
  gl().glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl().glDepthMask(GL_FALSE);
  impl_->DrawBatches(cache, impl_->transparent, impl_->transparentBatches, stats_, false);
  gl().glDepthMask(GL_TRUE);
  gl().glDisable(GL_BLEND);
}

}  // namespace engine
