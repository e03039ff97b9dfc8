#include "engine/render/render_system.h"

#include "engine/platform/gl_library.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_rooms.h"
#include "engine/render/resolution_scale.h"
#include "engine/render/view_frustum.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 300 es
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
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vScale;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // texture rows run from the top, mesh UVs from the bottom
  vLocal = aPosition;
  vLocalNormal = aNormal;
  vScale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
  gl_Position = uViewProjection * world;
}
)";

// Lighting: ambient + one directional light + up to 8 point lights with a
// smooth fall-off to their range, the material's emission on top, the edge
// darkening of box faces, then linear fog towards the fog colour.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vScale;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform float uFogAmount;  // the material's share of the fog
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz position, w range
uniform vec3 uPointColor[8];
uniform vec3 uBoundsCenter;
uniform vec3 uBoundsHalf;
uniform vec2 uEdgeShade;  // amount, width in world units
out vec4 outColor;
float edgeShade() {
  // Distance in world units from this point to the nearest edge of its face.
  vec3 toEdge = (uBoundsHalf - abs(vLocal - uBoundsCenter)) * vScale;
  vec3 n = abs(vLocalNormal);
  float e = 1e4;
  if (n.x < 0.5) e = min(e, toEdge.x);
  if (n.y < 0.5) e = min(e, toEdge.y);
  if (n.z < 0.5) e = min(e, toEdge.z);
  return 1.0 - uEdgeShade.x * (1.0 - smoothstep(0.0, uEdgeShade.y, e));
}
void main() {
  vec4 base = texture(uMainTex, vUv) * uColor;
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uPointCount) break;
    vec3 toLamp = uPointPosition[i].xyz - vWorld;
    float d2 = dot(toLamp, toLamp);
    float r2 = uPointPosition[i].w * uPointPosition[i].w;
    float x = clamp(1.0 - d2 / r2, 0.0, 1.0);
    float fall = x * x / (1.0 + 2.0 * d2 / r2);
    float facing = max(dot(n, toLamp * inversesqrt(max(d2, 1e-4))), 0.0);
    light += uPointColor[i] * (fall * facing);
  }
  float shade = uEdgeShade.x > 0.0 ? edgeShade() : 1.0;
  vec3 lit = mix(base.rgb, base.rgb * light * shade, uLit) + uEmission;
  if (uFog.z > 0.5) {
    float d = distance(vWorld, uCameraPosition);
    float keep = 1.0 - (1.0 - clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0)) * uFogAmount;
    lit = mix(uFogColor, lit, keep);
  }
  outColor = vec4(lit, base.a);
}
)";

struct PointLight {
  Vec3 position;
  float range;
  Color color;
  float reach;  // distance of the camera beyond the range; lower is nearer
};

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
};

bool SameBatch(const Item& a, const Item& b) {
  return a.look == b.look && a.mesh == b.mesh && a.submesh == b.submesh;
}

Instance MakeInstance(const Mat4& m) {
  Instance in{};
  std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, in.model);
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
  int sceneWidth = 0, sceneHeight = 0;
  bool sceneTargetFailed = false;
  GLuint program = 0;
  GLuint instanceBuffer = 0;
  bool failed = false;
  std::int64_t framesSincePurge = 0;
  GLint uViewProjection = -1, uMainTex = -1, uColor = -1, uEmission = -1, uToLight = -1, uLightColor = -1,
        uAmbient = -1, uLit = -1, uCameraPosition = -1, uFogColor = -1, uFog = -1, uFogAmount = -1, uPointCount = -1,
        uPointPosition = -1, uPointColor = -1, uBoundsCenter = -1, uBoundsHalf = -1, uEdgeShade = -1;
  // Lists of the frame, kept between frames so that a steady frame allocates nothing.
  std::vector<MeshRenderer*> renderers;
  std::vector<Light*> lights;
  std::vector<Item> opaque, transparent;
  std::vector<Batch> opaqueBatches, transparentBatches;
  std::vector<Instance> instances;
  std::vector<PointLight> points;

  void GatherItems(Run& run, GpuCache& cache, const FrameView& frame, RenderStats& stats);
  void OrderItems();
  void GatherLights(Run& run, const FrameView& frame);
  void SetFrameUniforms(Run& run, const FrameView& frame);
  void UploadInstances();
  void DrawBatches(GpuCache& cache, const std::vector<Item>& items, const std::vector<Batch>& batches,
                   RenderStats& stats);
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
    const Bounds world = ViewFrustum::WorldBounds(cache.Mesh(r->mesh, instanceBuffer).bounds, model);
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
      Item item{mats[i].get(), Look::Of(*mats[i]), r->mesh, sub, model, 0, order};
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
      out.push_back(Batch{i, j, 0, items[i].depth});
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

void RenderSystem::Impl::SetFrameUniforms(Run& run, const FrameView& frame) {
  const RenderSettings& look = RenderSettings::Of(run);
  Light* light = nullptr;
  for (Light* l : lights)
    if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
      light = l;
      break;
    }
  const Vec3 toLight = light ? -light->transform()->forward() : glm::normalize(Vec3(0.3f, 1.0f, -0.4f));
  const Color lc = light ? light->color * light->intensity : Color::black();
  const Vec3& camPos = frame.cameraPosition;

  gl().glUseProgram(program);
  gl().glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  gl().glUniform1i(uMainTex, 0);
  gl().glUniform3f(uToLight, toLight.x, toLight.y, toLight.z);
  gl().glUniform3f(uLightColor, lc.r, lc.g, lc.b);
  gl().glUniform3f(uAmbient, look.ambientLight.r, look.ambientLight.g, look.ambientLight.b);
  gl().glUniform3f(uCameraPosition, camPos.x, camPos.y, camPos.z);
  gl().glUniform3f(uFogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
  gl().glUniform3f(uFog, look.fogStartDistance, look.fogEndDistance, look.fog ? 1.0f : 0.0f);
  float positions[kMaxPointLights * 4] = {};
  float colors[kMaxPointLights * 3] = {};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointLight& p = points[i];
    positions[i * 4 + 0] = p.position.x;
    positions[i * 4 + 1] = p.position.y;
    positions[i * 4 + 2] = p.position.z;
    positions[i * 4 + 3] = p.range;
    colors[i * 3 + 0] = p.color.r;
    colors[i * 3 + 1] = p.color.g;
    colors[i * 3 + 2] = p.color.b;
  }
  gl().glUniform1i(uPointCount, static_cast<GLint>(points.size()));
  gl().glUniform4fv(uPointPosition, kMaxPointLights, positions);
  gl().glUniform3fv(uPointColor, kMaxPointLights, colors);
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

void RenderSystem::Impl::DrawBatches(GpuCache& cache, const std::vector<Item>& items, const std::vector<Batch>& batches,
                                     RenderStats& stats) {
  for (const Batch& b : batches) {
    const Item& first = items[b.begin];
    const Material& m = *first.material;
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
    gl().glBindTexture(GL_TEXTURE_2D, cache.Texture(m.mainTexture()));
    Color c = m.color();
    gl().glUniform4f(uColor, c.r, c.g, c.b, m.blendMode() == BlendMode::Transparent ? c.a : 1.0f);
    Color e = m.IsKeywordEnabled("_EMISSION") ? m.emissionColor() : Color::black();
    gl().glUniform3f(uEmission, e.r, e.g, e.b);
    gl().glUniform1f(uLit, m.unlit() ? 0.0f : 1.0f);
    gl().glUniform1f(uFogAmount, m.fogAmount());
    gl().glUniform2f(uEdgeShade, m.edgeShade(), std::max(m.edgeShadeWidth(), 0.001f));
    if (m.edgeShade() > 0) {
      const Bounds& bounds = gm.bounds;
      gl().glUniform3f(uBoundsCenter, bounds.center.x, bounds.center.y, bounds.center.z);
      gl().glUniform3f(uBoundsHalf, bounds.extents.x, bounds.extents.y, bounds.extents.z);
    }
    auto [start, count] = gm.ranges[static_cast<std::size_t>(first.submesh)];
    gl().glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                 reinterpret_cast<void*>(static_cast<std::size_t>(start) * sizeof(std::uint32_t)),
                                 static_cast<GLsizei>(b.end - b.begin));
    stats.drawCalls += 1;
    stats.meshesDrawn += static_cast<int>(b.end - b.begin);
  }
}

RenderSystem& RenderSystem::Of(Run& run) { return run.State<RenderSystem>(); }

RenderSystem::RenderSystem() : impl_(new Impl) {
  Run& run = Run::Current();
  run.AddPhaseHook(hook_order::kRenderScene, [this] { Draw(); });
  ScreenState::Of(run).onGraphicsLost.push_back([this] { Release(); });
}

RenderSystem::~RenderSystem() { delete impl_; }

// Binds a target of `width` x `height` for the scene, made or resized as needed;
// false (and drawing goes straight to the screen) when the driver refuses it.
bool RenderSystem::BindSceneTarget(int width, int height) {
  Impl& m = *impl_;
  if (m.sceneTargetFailed) return false;
  if (!m.sceneFramebuffer) {
    gl().glGenFramebuffers(1, &m.sceneFramebuffer);
    gl().glGenRenderbuffers(1, &m.sceneColor);
    gl().glGenRenderbuffers(1, &m.sceneDepth);
  }
  gl().glBindFramebuffer(GL_FRAMEBUFFER, m.sceneFramebuffer);
  if (m.sceneWidth != width || m.sceneHeight != height) {
    gl().glBindRenderbuffer(GL_RENDERBUFFER, m.sceneColor);
    gl().glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl().glBindRenderbuffer(GL_RENDERBUFFER, m.sceneDepth);
    gl().glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl().glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl().glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.sceneColor);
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

// The scene drawn small, stretched over the whole screen.
void RenderSystem::PresentSceneTarget(const ScreenState& screen) {
  gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->sceneFramebuffer);
  gl().glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl().glBlitFramebuffer(0, 0, impl_->sceneWidth, impl_->sceneHeight, 0, 0, screen.width, screen.height,
                         GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl().glViewport(0, 0, screen.width, screen.height);
}

void RenderSystem::Release() {
  if (impl_->program) gl().glDeleteProgram(impl_->program);
  if (impl_->instanceBuffer) gl().glDeleteBuffers(1, &impl_->instanceBuffer);
  if (impl_->sceneFramebuffer) gl().glDeleteFramebuffers(1, &impl_->sceneFramebuffer);
  if (impl_->sceneColor) gl().glDeleteRenderbuffers(1, &impl_->sceneColor);
  if (impl_->sceneDepth) gl().glDeleteRenderbuffers(1, &impl_->sceneDepth);
  impl_->sceneFramebuffer = impl_->sceneColor = impl_->sceneDepth = 0;
  impl_->sceneWidth = impl_->sceneHeight = 0;
  impl_->sceneTargetFailed = false;
  impl_->program = 0;
  impl_->instanceBuffer = 0;
  impl_->failed = false;
}

bool RenderSystem::Prepare() {
  if (impl_->program) return true;
  if (impl_->failed) return false;
  impl_->program = CompileProgram("lit", kVertex, kFragment);
  if (!impl_->program) {
    impl_->failed = true;  // logged once; the scene stays undrawn rather than spamming
    return false;
  }
  gl().glGenBuffers(1, &impl_->instanceBuffer);
  GLuint p = impl_->program;
  impl_->uViewProjection = gl().glGetUniformLocation(p, "uViewProjection");
  impl_->uMainTex = gl().glGetUniformLocation(p, "uMainTex");
  impl_->uColor = gl().glGetUniformLocation(p, "uColor");
  impl_->uEmission = gl().glGetUniformLocation(p, "uEmission");
  impl_->uToLight = gl().glGetUniformLocation(p, "uToLight");
  impl_->uLightColor = gl().glGetUniformLocation(p, "uLightColor");
  impl_->uAmbient = gl().glGetUniformLocation(p, "uAmbient");
  impl_->uLit = gl().glGetUniformLocation(p, "uLit");
  impl_->uCameraPosition = gl().glGetUniformLocation(p, "uCameraPosition");
  impl_->uFogColor = gl().glGetUniformLocation(p, "uFogColor");
  impl_->uFog = gl().glGetUniformLocation(p, "uFog");
  impl_->uFogAmount = gl().glGetUniformLocation(p, "uFogAmount");
  impl_->uPointCount = gl().glGetUniformLocation(p, "uPointCount");
  impl_->uPointPosition = gl().glGetUniformLocation(p, "uPointPosition");
  impl_->uPointColor = gl().glGetUniformLocation(p, "uPointColor");
  impl_->uBoundsCenter = gl().glGetUniformLocation(p, "uBoundsCenter");
  impl_->uBoundsHalf = gl().glGetUniformLocation(p, "uBoundsHalf");
  impl_->uEdgeShade = gl().glGetUniformLocation(p, "uEdgeShade");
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
  impl_->OrderItems();
  impl_->GatherLights(run, frame);
  impl_->SetFrameUniforms(run, frame);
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
  impl_->DrawBatches(cache, impl_->opaque, impl_->opaqueBatches, stats_);
}

void RenderSystem::DrawTransparent(GpuCache& cache) {
  if (impl_->transparent.empty()) return;
  gl().glEnable(GL_BLEND);
  gl().glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl().glDepthMask(GL_FALSE);
  impl_->DrawBatches(cache, impl_->transparent, impl_->transparentBatches, stats_);
  gl().glDepthMask(GL_TRUE);
  gl().glDisable(GL_BLEND);
}

}  // namespace engine
