#include "game/house/house_walls.h"

#include <algorithm>
#include <cmath>

namespace house {

namespace {

struct Gap {
  float from, to;      // along the edge
  float bottom, top;   // world heights
};

// One edge of a room: from (x0, z0) along x (alongX) or z, `length` long.
struct Edge {
  const char* side;
  bool alongX;
  float fixed;     // the edge's z (alongX) or x
  float from, to;  // span along the edge
  float inward;    // +1 or -1: which way the room lies across the edge
};

bool OnEdge(const Edge& e, const engine::Vec3& p, float yaw) {
  // A door or gap faces across the wall: yaw 0/180 stand in walls along x, 90/270 along z.
  const float y = std::fmod(std::fabs(yaw), 180.0f);
  const bool facesZ = y < 45.0f || y > 135.0f;
  if (facesZ != e.alongX) return false;
  const float across = e.alongX ? p.z : p.x;
  const float along = e.alongX ? p.x : p.z;
  return std::fabs(across - e.fixed) < 0.2f && along > e.from && along < e.to;
}

void AddBox(std::vector<SolidBox>& out, const Room& room, const std::string& name, BoxKind kind,
            const engine::Vec3& min, const engine::Vec3& max, const engine::Color& color) {
  if (max.x - min.x < 1e-3f || max.y - min.y < 1e-3f || max.z - min.z < 1e-3f) return;
  SolidBox b;
  b.name = name;
  b.room = room.name;
  b.kind = kind;
  b.bounds.center = (min + max) * 0.5f;
  b.bounds.extents = (max - min) * 0.5f;
  b.color = color;
  out.push_back(std::move(b));
}

void EdgesOf(const Room& room, Edge (&edges)[4]) {
  edges[0] = {"S", true, room.minZ, room.minX, room.maxX, +1};
  edges[1] = {"N", true, room.maxZ, room.minX, room.maxX, -1};
  edges[2] = {"W", false, room.minX, room.minZ, room.maxZ, +1};
  edges[3] = {"E", false, room.maxX, room.minZ, room.maxZ, -1};
}

float FloorOf(const HouseData& house, const std::string& name, float otherwise) {
  const Room* room = house.FindRoom(name);
  return room ? room->floorY : otherwise;
}

}  // namespace

bool StandsOnWall(const Room& room, const Placement& at) {
  Edge edges[4];
  EdgesOf(room, edges);
  for (const Edge& e : edges)
    if (OnEdge(e, at.position, at.yaw)) return true;
  return false;
}

std::vector<WallGap> WallGaps(const HouseData& house) {
  std::vector<WallGap> out;
  auto add = [&out](const std::string (&rooms)[2], const Placement& at, float width, float bottom, float top,
                    const Door* door) {
    const float yaw = glm::radians(at.yaw);
    // Across the facing: a door of yaw 0 faces +z and spans x.
    const engine::Vec3 half = engine::Vec3(std::cos(yaw), 0, -std::sin(yaw)) * (width / 2);
    const engine::Vec3 foot(at.position.x, bottom, at.position.z), head(at.position.x, top, at.position.z);
    WallGap g{{rooms[0], rooms[1]}, {foot - half, foot + half, head + half, head - half}, door};
    out.push_back(std::move(g));
  };
  for (const Door& d : house.doors) {
    // Each room's wall is cut from its own floor (house_walls: gaps start at the floor).
    const float a = FloorOf(house, d.rooms[0], d.at.position.y), b = FloorOf(house, d.rooms[1], a);
    add(d.rooms, d.at, d.width, std::min(a, b), std::max(a, b) + d.height, &d);
  }
  for (const Opening& g : house.openings)
    add(g.rooms, g.at, g.width, g.at.position.y, g.at.position.y + g.height, nullptr);
  return out;
}

std::vector<SolidBox> SolidBoxes(const HouseData& house) {
  std::vector<SolidBox> out;
  for (const Room& room : house.rooms) {
    const float bottom = room.floorY, top = room.floorY + room.height;
    AddBox(out, room, room.name + " floor", BoxKind::Floor, {room.minX, bottom - kSlabThickness, room.minZ},
           {room.maxX, bottom, room.maxZ}, room.floorColor);
    if (room.ceiling)
      AddBox(out, room, room.name + " ceiling", BoxKind::Ceiling, {room.minX, top - kSlabThickness, room.minZ},
             {room.maxX, top, room.maxZ}, room.wallColor * 0.8f);
    Edge edges[4];
    EdgesOf(room, edges);
    for (const Edge& e : edges) {
      std::vector<Gap> gaps;
      auto addGap = [&](const std::string (&rooms)[2], const Placement& at, float width, float bottomY, float height) {
        if (rooms[0] != room.name && rooms[1] != room.name) return;
        if (!OnEdge(e, at.position, at.yaw)) return;
        const float along = e.alongX ? at.position.x : at.position.z;
        gaps.push_back({along - width / 2, along + width / 2, bottomY, bottomY + height});
      };
      for (const Door& d : house.doors) addGap(d.rooms, d.at, d.width, room.floorY, d.height);
      for (const Opening& g : house.openings) addGap(g.rooms, g.at, g.width, g.at.position.y, g.height);
      std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.from < b.from; });
      // The wall's thickness lies inside the room.
      const float a0 = e.inward > 0 ? e.fixed : e.fixed - kWallThickness;
      const float a1 = a0 + kWallThickness;
      int piece = 0;
      auto add = [&](float from, float to, float y0, float y1) {
        const std::string name = room.name + " wall " + e.side + " " + std::to_string(piece++);
        if (e.alongX) AddBox(out, room, name, BoxKind::Wall, {from, y0, a0}, {to, y1, a1}, room.wallColor);
        else AddBox(out, room, name, BoxKind::Wall, {a0, y0, from}, {a1, y1, to}, room.wallColor);
      };
      float cursor = e.from;
      for (const Gap& g : gaps) {
        add(cursor, std::max(cursor, g.from), bottom, top);
        add(g.from, g.to, bottom, std::min(g.bottom, top));
        add(g.from, g.to, std::max(g.top, bottom), top);
        cursor = std::max(cursor, g.to);
      }
      add(cursor, e.to, bottom, top);
    }
  }
  return out;
}

bool SightBlocked(const std::vector<SolidBox>& boxes, const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = b - a;
  for (const SolidBox& box : boxes) {
    // Floors never hide the player: the line of sight runs down to its feet.
    if (box.kind == BoxKind::Floor) continue;
    // Slab test of the segment against the box.
    const engine::Vec3 lo = box.bounds.min(), hi = box.bounds.max();
    float t0 = 0, t1 = 1;
    bool miss = false;
    for (int i = 0; i < 3 && !miss; ++i) {
      if (std::fabs(d[i]) < 1e-6f) {
        if (a[i] < lo[i] || a[i] > hi[i]) miss = true;
        continue;
      }
      float ta = (lo[i] - a[i]) / d[i], tb = (hi[i] - a[i]) / d[i];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) miss = true;
    }
    if (!miss) return true;
  }
  return false;
}

}  // namespace house
