#pragma once
// The rooms of a scene as the renderer sees them (room_view.h): their boxes,
// the gaps in the walls between them with the door leaf that may shut each,
// and, on each MeshRenderer, the rooms it stands in (MeshRenderer::rooms). Each
// frame the renderer leaves out what stands only in rooms the camera cannot
// see. A scene that adds no rooms is drawn with frustum culling alone; the
// rooms are forgotten when another scene loads.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"
#include "engine/render/room_view.h"

namespace engine {

class Camera;
class MeshRenderer;
class Run;
class Transform;

class RenderRooms {
 public:
  /// A door leaf turned less than this from where it stood shut still shuts its
  /// gap; a locked door's shake (0.75 degrees) counts as open.
  static constexpr float kShutDegrees = 0.5f;

  static RenderRooms& Of(Run& run);

  /// False: every room is drawn whatever the camera sees (to hold pictures side by side).
  bool enabled = true;

  /// Adds a room of the world box `box`; its index, or -1 once kMaxRooms are made.
  int AddRoom(const Bounds& box);
  /// Adds the gap with the corners `corners` between rooms `a` and `b` (-1: the
  /// outside). `leaf` is the door leaf that shuts it, standing shut as it is
  /// now; null: the gap is always open.
  void AddGap(int a, int b, const std::array<Vec3, 4>& corners, Transform* leaf = nullptr);
  /// Bits of the rooms the world box `world` reaches into (touching is not
  /// reaching). 0 when it reaches into none, so it is drawn wherever the camera is.
  std::uint64_t RoomsReached(const Bounds& world) const;

  std::size_t roomCount() const { return rooms_.size(); }
  /// Whether gap `i` (in the order added) lets sight through now.
  bool GapOpen(std::size_t i) const;

  /// This frame's sight from `eye` through `viewProjection` (the renderer asks it).
  const RoomSight& Look(const Mat4& viewProjection, const Vec3& eye, float nearReach);
  /// The same through `camera`, as the renderer draws it.
  const RoomSight& LookThrough(const Camera& camera);
  /// Whether the last Look leaves `renderer`, where it stands now, to be drawn.
  bool MayDraw(const MeshRenderer& renderer) const;
  /// How far from the eye the corners of `camera`'s near plane reach.
  static float NearReach(const Camera& camera);

 private:
  struct Shutter {
    WeakRef<Transform> leaf;  // null: no door in the gap
    Quat shut{1, 0, 0, 0};
    bool hasLeaf = false;
  };
  void ForgetOtherScenes();

  int scene_ = -1;  // the scene the rooms belong to
  std::vector<Bounds> rooms_;
  std::vector<RoomGap> gaps_;
  std::vector<Shutter> shutters_;
  std::vector<std::uint8_t> open_;  // this frame's GapOpen, kept between frames
  RoomSight sight_;
  Mat4 viewProjection_{1.0f};
};

}  // namespace engine
