#include "game/house/house_shell.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace house {

namespace {

constexpr float kTiny = 1e-3f;
// A room whose floor lies this far above another's floor is a storey above it,
// not its neighbour: the shell beside the lower room stops under its slab.
constexpr float kStorey = 0.5f;

struct Edge {
  const char* side;
  bool alongX;
  float fixed;
  float from, to;
  float outward;
};

struct Extent {
  float alongMin, alongMax, acrossMin, acrossMax;
};

Extent ExtentOf(const Room& q, bool alongX) {
  return alongX ? Extent{q.minX, q.maxX, q.minZ, q.maxZ} : Extent{q.minZ, q.maxZ, q.minX, q.maxX};
}

// What a room `q` does to the outside beside `r` across `e` over [a, b] (an
// outward band `reach` deep): nothing, lowers its top, or ends its depth.
void Narrow(const Room& r, const Edge& e, const Room& q, float a, float b, float reach, float& depth, float& top) {
  const Extent x = ExtentOf(q, e.alongX);
  if (x.alongMax <= a + kTiny || x.alongMin >= b - kTiny) return;
  const float nearSide = e.outward > 0 ? x.acrossMin - e.fixed : e.fixed - x.acrossMax;
  const float farSide = e.outward > 0 ? x.acrossMax - e.fixed : e.fixed - x.acrossMin;
  if (farSide <= kTiny || nearSide >= reach - kTiny) return;
  const float bottom = r.floorY - kSlabThickness;
  const float qBottom = q.floorY - kSlabThickness, qTop = q.floorY + q.height;
  if (qTop <= bottom + kTiny || qBottom >= top - kTiny) return;
  if (q.floorY > r.floorY + kStorey) top = std::min(top, qBottom);
  else depth = std::min(depth, std::max(0.0f, nearSide));
}

std::vector<Edge> EdgesOf(const Room& r) {
  return {{"S", true, r.minZ, r.minX, r.maxX, -1},
          {"N", true, r.maxZ, r.minX, r.maxX, +1},
          {"W", false, r.minX, r.minZ, r.maxZ, -1},
          {"E", false, r.maxX, r.minZ, r.maxZ, +1}};
}

engine::Bounds BoxOf(float x0, float y0, float z0, float x1, float y1, float z1) {
  engine::Bounds b;
  const engine::Vec3 lo(std::min(x0, x1), std::min(y0, y1), std::min(z0, z1));
  const engine::Vec3 hi(std::max(x0, x1), std::max(y0, y1), std::max(z0, z1));
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

}  // namespace

std::vector<OutsideStretch> OutsideStretches(const HouseData& house) {
  std::vector<OutsideStretch> out;
  for (const Room& r : house.rooms) {
    for (const Edge& e : EdgesOf(r)) {
      // Only rooms beside the edge and within the shell's reach across it can
      // close its outside; cut the edge where one of theirs begins or ends,
      // then ask each piece what lies across.
      std::vector<const Room*> near;
      for (const Room& q : house.rooms) {
        if (&q == &r) continue;
        const Extent x = ExtentOf(q, e.alongX);
        const float nearSide = e.outward > 0 ? x.acrossMin - e.fixed : e.fixed - x.acrossMax;
        const float farSide = e.outward > 0 ? x.acrossMax - e.fixed : e.fixed - x.acrossMin;
        if (x.alongMax > e.from + kTiny && x.alongMin < e.to - kTiny && farSide > kTiny && nearSide < kShellThickness - kTiny)
          near.push_back(&q);
      }
      std::vector<float> cuts{e.from, e.to};
      for (const Room* q : near) {
        const Extent x = ExtentOf(*q, e.alongX);
        for (float c : {x.alongMin, x.alongMax})
          if (c > e.from + kTiny && c < e.to - kTiny) cuts.push_back(c);
      }
      std::sort(cuts.begin(), cuts.end());
      for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float a = cuts[i], b = cuts[i + 1];
        if (b - a < kTiny) continue;
        float depth = kShellThickness, top = r.floorY + r.height;
        for (const Room* q : near) Narrow(r, e, *q, a, b, kShellThickness, depth, top);
        const float bottom = r.floorY - kSlabThickness;
        if (depth < 0.01f || top - bottom < 0.01f) continue;
        // Pieces in a row with the same outside make one stretch.
        OutsideStretch* last = out.empty() ? nullptr : &out.back();
        if (last && last->room == &r && last->side == e.side && std::fabs(last->to - a) < kTiny &&
            std::fabs(last->depth - depth) < kTiny && std::fabs(last->top - top) < kTiny) {
          last->to = b;
          continue;
        }
        out.push_back({&r, e.side, e.alongX, e.fixed, a, b, e.outward, depth, bottom, top});
      }
    }
  }
  return out;
}

std::vector<SolidBox> ShellBoxes(const HouseData& house) {
  const std::vector<OutsideStretch> stretches = OutsideStretches(house);
  std::vector<SolidBox> out;
  auto add = [&](const Room& r, const std::string& name, const engine::Bounds& b) {
    if (b.extents.x < kTiny || b.extents.y < kTiny || b.extents.z < kTiny) return;
    SolidBox box;
    box.name = name;
    box.room = r.name;
    box.kind = BoxKind::Shell;
    box.bounds = b;
    box.color = r.wallColor;
    out.push_back(std::move(box));
  };
  // A box of a stretch between `near` and `far` out from its edge, from `bottom` to `top`.
  auto across = [](const OutsideStretch& s, float from, float to, float nearOut, float farOut, float bottom, float top) {
    const float a = s.fixed + s.outward * nearOut, b = s.fixed + s.outward * farOut;
    return s.alongX ? BoxOf(from, bottom, a, to, top, b) : BoxOf(a, bottom, from, b, top, to);
  };
  int piece = 0;
  for (const OutsideStretch& s : stretches) {
    const std::string name = s.room->name + " shell " + s.side + " " + std::to_string(piece++);
    const float gap = std::min(kShellGap, s.depth);
    add(*s.room, name, across(s, s.from, s.to, gap, s.depth, s.bottom, s.top));
    const float floor = s.room->floorY;
    add(*s.room, name + " ledge", across(s, s.from, s.to, std::min(kLedgeFrom, gap), gap, floor - kSlabThickness, floor));
  }
  // An outer corner: a stretch along x and one along z of the same room that
  // meet at its corner leave the square beyond the corner open unless it is
  // closed too. Seen from the corner, with the room behind it: the shell's
  // wall is the square less its near corner, the ledge an L inside that.
  for (const OutsideStretch& a : stretches) {
    if (!a.alongX) continue;
    for (const OutsideStretch& b : stretches) {
      if (b.alongX || b.room != a.room) continue;
      const bool atEndA = std::fabs(a.from - b.fixed) < kTiny || std::fabs(a.to - b.fixed) < kTiny;
      const bool atEndB = std::fabs(b.from - a.fixed) < kTiny || std::fabs(b.to - a.fixed) < kTiny;
      if (!atEndA || !atEndB) continue;
      const Room& r = *a.room;
      const float reach = std::min(a.depth, b.depth);
      float depth = reach, top = std::min(a.top, b.top);
      // A room across the corner square closes it itself.
      const float x0 = std::min(b.fixed, b.fixed + b.outward * reach), x1 = std::max(b.fixed, b.fixed + b.outward * reach);
      const Edge square{a.side, true, a.fixed, x0, x1, a.outward};
      for (const Room& q : house.rooms)
        if (&q != &r) Narrow(r, square, q, x0, x1, reach, depth, top);
      if (depth < reach - kTiny) continue;
      // (u, v) out from the corner along x and z.
      auto box = [&](float u0, float u1, float v0, float v1, float bottom, float boxTop) {
        return BoxOf(b.fixed + b.outward * u0, bottom, a.fixed + a.outward * v0, b.fixed + b.outward * u1, boxTop,
                     a.fixed + a.outward * v1);
      };
      const float gap = std::min(kShellGap, reach), ledge = std::min(kLedgeFrom, gap);
      const float floor = r.floorY, bottom = floor - kSlabThickness;
      const std::string name = r.name + " shell corner " + a.side + b.side;
      add(r, name, box(gap, reach, 0, reach, bottom, top));
      add(r, name, box(0, gap, gap, reach, bottom, top));
      add(r, name + " ledge", box(ledge, gap, 0, gap, bottom, floor));
      add(r, name + " ledge", box(0, ledge, ledge, gap, bottom, floor));
    }
  }
  return out;
}

}  // namespace house
