/*
 * Picks the camera a run is drawn through and converts between world space and screen pixels.
 * Matrices and conversions are worked out afresh on each call from the transform, the lens
 * settings and the current screen size, so a resize needs no notification. The point conversions
 * do the perspective arithmetic themselves instead of inverting projectionMatrix(), so a change to
 * the projection must be made in both.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// The enabled cameras, listed anew by each Camera::main into storage the run keeps.
struct CameraList {
  std::vector<Camera*> cameras;
};
}  // namespace

Camera* Camera::main() {
  Run& run = Run::Current();
  std::vector<Camera*>& cameras = run.State<CameraList>().cameras;
  run.FindObjectsOfType(cameras);
  Camera* best = nullptr;
  for (Camera* c : cameras) {
    const GameObject* o = c->gameObject();
    if (o->IsDestroying() || !o->CompareTag("MainCamera") || !c->isActiveAndEnabled()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void Camera::Awake() { RenderSystem::Of(Run::Current()); }

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::worldToCameraMatrix() const {
  // The camera's placement without its scale: a scaled parent must not squash the view.
  Mat4 world = glm::translate(Mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vec3& screenPoint) const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  float t = std::tan(fieldOfView * Deg2Rad * 0.5f);
  // The point on the plane one unit ahead, whose half height is t. At 60 degrees on a 720 x 1280
  // screen t is 0.577, so x = 720 gives 0.577 * 0.5625 = 0.325.
  Vec3 local((2.0f * screenPoint.x / w - 1.0f) * t * (w / h), (2.0f * screenPoint.y / h - 1.0f) * t, 1.0f);
  Quat rot = transform()->rotation();
  Vec3 dir = glm::normalize(rot * local);
  // Uses local, not dir: its z of 1 scales to exactly the near distance.
  return Ray(transform()->position() + rot * local * nearClipPlane, dir);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 c = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  float t = std::tan(fieldOfView * Deg2Rad * 0.5f);
  // Avoids dividing by zero on the camera's own plane. Behind the camera the negative z mirrors x
  // and y, so callers must check z.
  if (std::abs(c.z) < 1e-6f) return Vec3(w * 0.5f, h * 0.5f, c.z);
  float nx = c.x / (c.z * t * (w / h));
  float ny = c.y / (c.z * t);
  return Vec3((nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, c.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  float t = std::tan(fieldOfView * Deg2Rad * 0.5f);
  // Reverses WorldToScreenPoint; z = 0 gives the camera's own position.
  Vec3 local((2.0f * screenPoint.x / w - 1.0f) * t * (w / h) * screenPoint.z,
             (2.0f * screenPoint.y / h - 1.0f) * t * screenPoint.z, screenPoint.z);
  return transform()->position() + transform()->rotation() * local;
}

}  // namespace engine
