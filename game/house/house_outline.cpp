/*
 * Probes points on both sides of every door way and opening and turns the first probe that finds
 * no room into a message. CheckDoorWays takes the doors first, then the openings. A door with an
 * empty room name is judged only by whether some level lists it as an exit, since WayOut has no
 * second room to look for there. An empty text from WayOut means nothing to report and is dropped,
 * so each entry gives at most one message.
 */
#include "game/house/house_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace house {

namespace {

constexpr int kSamples = 5;         // points across a way's width
constexpr float kEndInset = 0.05f;  // the outermost points sit this far inside the way's ends
constexpr float kAboveFloor = 0.1f;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string At(const engine::Vec3& p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.z));
  return text;
}

bool IsExit(const HouseData& h, const std::string& door) {
  for (const Level& l : h.levels)
    if (std::find(l.exits.begin(), l.exits.end(), door) != l.exits.end()) return true;
  return false;
}

// The first point across a way's width with no room on one of its sides
// (where the other side names no outside), as a message; or "".
std::string WayOut(const HouseData& h, const std::string (&rooms)[2], const Placement& at, float width) {
  if (rooms[0].empty() || rooms[1].empty()) return "";
  const float yaw = at.yaw * engine::Deg2Rad;
  const engine::Vec3 facing(std::sin(yaw), 0, std::cos(yaw)), side(facing.z, 0, -facing.x);
  // With a width of 1.0 half is 0.45, so t takes -0.45, -0.225, 0, 0.225 and 0.45. A width below
  // 0.1 would make half negative; the clamp puts all the samples on the middle instead.
  const float half = std::max(0.0f, width / 2 - kEndInset);
  for (int i = 0; i < kSamples; ++i) {
    const float t = -half + 2 * half * static_cast<float>(i) / (kSamples - 1);
    const engine::Vec3 middle = at.position + side * t + engine::Vec3(0, kAboveFloor, 0);
    for (float way : {1.0f, -1.0f}) {
      const engine::Vec3 beyond = middle + facing * (way * kDoorWayReach);
      // RoomAt accepts whatever room lies there, not only the two the way names.
      if (!h.RoomAt(beyond)) return "leads out of the house at " + At(beyond) + ": no room lies beyond it";
    }
  }
  return "";
}

}  // namespace

std::vector<std::string> CheckDoorWays(const HouseData& h) {
  std::vector<std::string> out;
  auto report = [&](const std::string& entry, const std::string& what) {
    if (!what.empty()) out.push_back(h.file + ": " + entry + ": " + what);
  };
  for (const Door& d : h.doors) {
    const std::string entry = "door " + Quoted(d.name);
    const bool outside = d.rooms[0].empty() || d.rooms[1].empty();
    if (outside && !IsExit(h, d.name))
      report(entry, "opens to the outside but is no level's exit; only an exit may lead out of the house");
    else report(entry, WayOut(h, d.rooms, d.at, d.width));
  }
  for (const Opening& g : h.openings)
    report("opening between " + Quoted(g.rooms[0]) + " and " + Quoted(g.rooms[1]), WayOut(h, g.rooms, g.at, g.width));
  return out;
}

}  // namespace house
