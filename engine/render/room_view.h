#pragma once
// Which rooms the camera can see: rooms are boxes closed in by walls, joined
// by gaps (doorways, openings) that a door leaf may shut. From the rooms the
// camera stands in, sight goes on through every open gap that shows on screen,
// narrowed each time to the part of the screen the gap covers. A room so
// reached is seen through that part of the screen only; a room never reached
// is hidden by walls and shut doors, and need not be drawn.
//
// Plain geometry, no engine objects: the renderer keeps the rooms of a scene
// (RenderRooms, render_rooms.h) and asks this every frame.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace engine {

/// A part of the screen in GL's normalised coordinates (-1..1 both ways).
struct ScreenRect {
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;  ///< empty as made

  static ScreenRect Full() { return {-1, -1, 1, 1}; }
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool Overlaps(const ScreenRect& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Contains(const ScreenRect& o) const {
    return o.Empty() || (!Empty() && x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1);
  }
  ScreenRect Intersect(const ScreenRect& o) const;
  ScreenRect Union(const ScreenRect& o) const;
};

/// The part of the screen the world box `box` may cover through `viewProjection`:
/// the whole screen when the box reaches behind the camera's near plane.
ScreenRect ScreenRectOf(const Mat4& viewProjection, const Bounds& box);
/// The part of the screen a flat convex polygon covers (clipped at the near
/// plane); empty when it lies wholly behind the camera.
ScreenRect ScreenRectOf(const Mat4& viewProjection, std::span<const Vec3> polygon);

inline constexpr int kMaxRooms = 64;

/// A gap in the walls between rooms `rooms[0]` and `rooms[1]` (-1: the
/// outside, where nothing is drawn), its four corners in the world.
struct RoomGap {
  int rooms[2] = {-1, -1};
  std::array<Vec3, 4> corners{};
};

/// What the camera sees this frame: a bit per seen room, and for each the part
/// of the screen it shows through.
struct RoomSight {
  bool everything = true;  ///< the camera stands in no room: nothing is left out
  std::uint64_t seen = 0;
  std::array<ScreenRect, kMaxRooms> through{};

  /// Whether something of the rooms `rooms` (bits) with the world box `box`
  /// may show; something of no room always may.
  bool MaySee(std::uint64_t rooms, const Mat4& viewProjection, const Bounds& box) const;
};

/// Works out the sight from `eye` through `viewProjection`. `rooms` are the
/// rooms' boxes (the first kMaxRooms count); `gaps` the gaps between them, and
/// `open[i]` non-zero when gap i lets sight through (a doorway whose door is
/// shut does not). The rooms the camera
/// stands in are taken within `nearReach` of the eye (the reach of the near
/// plane's corners), so a room the near plane cuts into is drawn whole.
void WorkOutSight(std::span<const Bounds> rooms, std::span<const RoomGap> gaps, std::span<const std::uint8_t> open,
                  const Mat4& viewProjection, const Vec3& eye, float nearReach, RoomSight& out);

}  // namespace engine
