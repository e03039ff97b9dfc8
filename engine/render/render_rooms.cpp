/*
 * Keeps the scene's rooms and gaps and turns them, once a look, into the sight that decides what
 * is drawn. AddRoom and AddGap fill the lists; Look refreshes which gaps are open and hands
 * everything to WorkOutSight, and MayDraw then answers from the stored sight and matrix, so it
 * needs a Look first. Adding and looking both drop the lists when the active scene has changed.
 */
#include "engine/render/render_rooms.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/view_frustum.h"

namespace engine {

RenderRooms& RenderRooms::Of(Run& run) { return run.State<RenderRooms>(); }

void RenderRooms::ForgetOtherScenes() {
  const int scene = Run::Current().Scenes().ActiveHandle();
  if (scene == scene_) return;
  scene_ = scene;
  rooms_.clear();
  gaps_.clear();
  shutters_.clear();
  open_.clear();
}

int RenderRooms::AddRoom(const Bounds& box) {
  ForgetOtherScenes();
  if (rooms_.size() >= static_cast<std::size_t>(kMaxRooms)) return -1;
  rooms_.push_back(box);
  return static_cast<int>(rooms_.size()) - 1;
}

// gaps_, shutters_ and open_ grow together, so one index serves all three. The shut pose is the
// leaf's local rotation: turning its parent does not open the gap.
void RenderRooms::AddGap(int a, int b, const std::array<Vec3, 4>& corners, Transform* leaf) {
  ForgetOtherScenes();
  RoomGap gap;
  gap.rooms[0] = a;
  gap.rooms[1] = b;
  gap.corners = corners;
  gaps_.push_back(gap);
  Shutter s;
  if (leaf) {
    s.leaf = leaf;
    s.shut = leaf->localRotation();
    s.hasLeaf = true;
  }
  shutters_.push_back(s);
  open_.push_back(1);
}

std::uint64_t RenderRooms::RoomsReached(const Bounds& world) const {
  constexpr float kTouch = 1e-3f;  // boxes that only touch (a wall on a room's edge) do not reach in
  // A wall from x = 2 to 3 shrinks to 2.001 to 2.999 and so misses a room that ends at 2.
  const Vec3 lo = world.min() + Vec3(kTouch), hi = world.max() - Vec3(kTouch);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    const Vec3 rlo = rooms_[i].min(), rhi = rooms_[i].max();
    if (glm::all(glm::lessThan(lo, rhi)) && glm::all(glm::lessThan(rlo, hi))) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

bool RenderRooms::GapOpen(std::size_t i) const {
  const Shutter& s = shutters_[i];
  if (!s.hasLeaf) return true;
  const Transform* leaf = s.leaf.Get();
  // A leaf gone, hidden or swung (even a little) lets sight through.
  if (!leaf || !leaf->gameObject()->activeInHierarchy()) return true;
  // The dot of two unit quaternions is the cosine of half the angle between them. fabs is needed
  // because q and -q are the same rotation, min because rounding above 1 would make acos NaN. A
  // 0.75 degree shake gives 0.375, doubled to 0.75, over the 0.5 limit: open.
  const float halfTurn = std::acos(std::min(1.0f, std::fabs(glm::dot(leaf->localRotation(), s.shut))));
  return halfTurn * 2.0f > glm::radians(kShutDegrees);
}

const RoomSight& RenderRooms::Look(const Mat4& viewProjection, const Vec3& eye, float nearReach) {
  viewProjection_ = viewProjection;
  ForgetOtherScenes();
  if (!enabled || rooms_.empty()) {
    sight_.everything = true;
    return sight_;
  }
  for (std::size_t i = 0; i < gaps_.size(); ++i) open_[i] = GapOpen(i) ? 1 : 0;
  WorkOutSight(rooms_, gaps_, open_, viewProjection, eye, nearReach, sight_);
  return sight_;
}

// Length of the vector (side, up, 1) scaled by the near distance: 90 degrees, aspect 1 and near
// 0.1 give 0.1 * sqrt(3), about 0.173.
float RenderRooms::NearReach(const Camera& camera) {
  const float up = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float side = up * camera.aspect();
  return camera.nearClipPlane * std::sqrt(1.0f + up * up + side * side);
}

const RoomSight& RenderRooms::LookThrough(const Camera& camera) {
  const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  return Look(viewProjection, camera.transform()->position(), NearReach(camera));
}

bool RenderRooms::MayDraw(const MeshRenderer& renderer) const {
  if (!renderer.mesh) return false;
  const Bounds world = ViewFrustum::WorldBounds(renderer.mesh->bounds(), renderer.transform()->localToWorldMatrix());
  return sight_.MaySee(renderer.rooms, viewProjection_, world);
}

}  // namespace engine
