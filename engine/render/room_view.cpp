#include "engine/render/room_view.h"

#include <algorithm>

namespace engine {

namespace {

// Rects are widened by this much (about a pixel on a phone) so that rounding
// never leaves out an edge that a pixel's centre still sees.
constexpr float kPad = 0.002f;

ScreenRect Around(std::span<const Vec4> clip) {
  if (clip.empty()) return {};
  float x0 = clip[0].x / clip[0].w, x1 = x0, y0 = clip[0].y / clip[0].w, y1 = y0;
  for (const Vec4& c : clip.subspan(1)) {
    const float x = c.x / c.w, y = c.y / c.w;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  return {x0 - kPad, y0 - kPad, x1 + kPad, y1 + kPad};
}

// Distance of a clip-space point in front of GL's near plane (z = -w).
float InFront(const Vec4& c) { return c.z + c.w; }

}  // namespace

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ScreenRect ScreenRect::Union(const ScreenRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

ScreenRect ScreenRectOf(const Mat4& viewProjection, const Bounds& box) {
  std::array<Vec4, 8> clip;
  const Vec3 lo = box.min(), hi = box.max();
  for (int i = 0; i < 8; ++i) {
    const Vec3 p(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    clip[static_cast<std::size_t>(i)] = viewProjection * Vec4(p, 1.0f);
    // A corner behind the near plane may throw the box's picture anywhere.
    if (InFront(clip[static_cast<std::size_t>(i)]) <= 0) return ScreenRect::Full();
  }
  return Around(clip);
}

ScreenRect ScreenRectOf(const Mat4& viewProjection, std::span<const Vec3> polygon) {
  // The polygon cut at the near plane (each edge that crosses it ends there).
  constexpr std::size_t kMost = 16;
  std::array<Vec4, kMost> clip;
  std::array<Vec4, kMost + kMost / 2> kept;
  const std::size_t n = std::min(polygon.size(), kMost);
  for (std::size_t i = 0; i < n; ++i) clip[i] = viewProjection * Vec4(polygon[i], 1.0f);
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec4& a = clip[i];
    const Vec4& b = clip[(i + 1) % n];
    const float da = InFront(a), db = InFront(b);
    if (da > 0) kept[count++] = a;
    if ((da > 0) != (db > 0)) {
      const float t = da / (da - db);
      Vec4 cut = a + (b - a) * t;
      cut.w = std::max(cut.w, 1e-6f);
      kept[count++] = cut;
    }
  }
  return Around(std::span<const Vec4>(kept.data(), count));
}

bool RoomSight::MaySee(std::uint64_t rooms, const Mat4& viewProjection, const Bounds& box) const {
  if (everything || rooms == 0) return true;
  std::uint64_t left = rooms & seen;
  if (!left) return false;
  ScreenRect area;
  for (int i = 0; left; ++i, left >>= 1) {
    if (!(left & 1)) continue;
    area = area.Union(through[static_cast<std::size_t>(i)]);
  }
  if (area.Contains(ScreenRect::Full())) return true;
  return area.Overlaps(ScreenRectOf(viewProjection, box));
}

namespace {

struct Walk {
  std::span<const RoomGap> gaps;
  std::span<const std::uint8_t> open;
  const Mat4& viewProjection;
  std::size_t roomCount;
  RoomSight& out;

  // Sight goes from `room`, seen through `rect`, on through its open gaps.
  void From(int room, const ScreenRect& rect, std::uint64_t path) {
    for (std::size_t g = 0; g < gaps.size(); ++g) {
      const RoomGap& gap = gaps[g];
      if (gap.rooms[0] != room && gap.rooms[1] != room) continue;
      const int other = gap.rooms[0] == room ? gap.rooms[1] : gap.rooms[0];
      if (other < 0 || static_cast<std::size_t>(other) >= roomCount) continue;
      const std::uint64_t bit = std::uint64_t{1} << other;
      if ((path & bit) || g >= open.size() || !open[g]) continue;
      const ScreenRect r = ScreenRectOf(viewProjection, gap.corners).Intersect(rect);
      if (r.Empty()) continue;
      ScreenRect& seenThrough = out.through[static_cast<std::size_t>(other)];
      if (seenThrough.Contains(r)) continue;  // nothing more shows beyond it than before
      seenThrough = seenThrough.Union(r);
      out.seen |= bit;
      From(other, seenThrough, path | bit);
    }
  }
};

}  // namespace

void WorkOutSight(std::span<const Bounds> rooms, std::span<const RoomGap> gaps, std::span<const std::uint8_t> open,
                  const Mat4& viewProjection, const Vec3& eye, float nearReach, RoomSight& out) {
  const std::size_t count = std::min(rooms.size(), static_cast<std::size_t>(kMaxRooms));
  out.everything = false;
  out.seen = 0;
  out.through.fill(ScreenRect{});
  for (std::size_t i = 0; i < count; ++i) {
    const Bounds reach{rooms[i].center, rooms[i].extents + Vec3(nearReach)};
    if (!reach.Contains(eye)) continue;
    out.seen |= std::uint64_t{1} << i;
    out.through[i] = ScreenRect::Full();
  }
  if (!out.seen) {
    out.everything = true;  // between rooms or outside the house: leave nothing out
    return;
  }
  Walk walk{gaps, open, viewProjection, count, out};
  const std::uint64_t standing = out.seen;
  for (std::size_t i = 0; i < count; ++i)
    if (standing & (std::uint64_t{1} << i)) walk.From(static_cast<int>(i), ScreenRect::Full(), standing);
}

}  // namespace engine
