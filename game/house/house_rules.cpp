#include "game/house/house_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

#include "game/house/house_hearing.h"
#include "game/house/house_load.h"
#include "game/house/house_walls.h"
#include "game/house/house_zones.h"

namespace house {

namespace {

constexpr float kTargetHeight = 0.0f;  // the player's pivot, at its feet: where the enemy's sight ray ends
constexpr double kShortOpening = 5.05;  // a second launch cuts level 0's opening here

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

std::string LevelEntry(std::size_t i) { return "levels[" + std::to_string(i) + "]"; }
std::string DoorEntry(const Door& d) { return "door \"" + d.name + "\""; }

bool IsExit(const HouseData& h, const std::string& door) {
  for (const Level& l : h.levels)
    if (std::find(l.exits.begin(), l.exits.end(), door) != l.exits.end()) return true;
  return false;
}

int AreaOf(const HouseData& h, const std::string& room) {
  const Room* r = h.FindRoom(room);
  return r ? r->area : -1;
}

}  // namespace

bool MatsOverlap(const Door& a, const Door& b) {
  if (std::fabs(a.at.position.y - b.at.position.y) > 1.0f) return false;
  for (float sa : {-1.0f, 1.0f})
    for (float sb : {-1.0f, 1.0f}) {
      const engine::Vec3 ca = a.at.position + sa * kDoorMatDistance * engine::Vec3(std::sin(a.at.yaw * engine::Deg2Rad), 0, std::cos(a.at.yaw * engine::Deg2Rad));
      const engine::Vec3 cb = b.at.position + sb * kDoorMatDistance * engine::Vec3(std::sin(b.at.yaw * engine::Deg2Rad), 0, std::cos(b.at.yaw * engine::Deg2Rad));
      if (std::fabs(ca.x - cb.x) < kDoorMatWidthX && std::fabs(ca.z - cb.z) < kDoorMatDepthZ) return true;
    }
  return false;
}

engine::Vec3 KeyPlace(const HouseData& house, const KeySpot& key) {
  if (key.position) return *key.position;
  const Furniture* f = house.FindFurniture(key.hideIn);
  return f ? f->at.position : engine::Vec3(0, 0, 0);
}

bool InEnemyView(const HouseData& house, const std::vector<SolidBox>& boxes, const engine::Vec3& target) {
  const EnemyPost& e = house.enemy;
  const engine::Vec3 eye = e.at.position + engine::Vec3(0, e.eyeHeight, 0);
  const engine::Vec3 to = target + engine::Vec3(0, kTargetHeight, 0) - eye;
  const float distance = glm::length(to);
  if (distance > e.viewRadius) return false;
  if (distance < 1e-4f) return true;
  const float yaw = e.at.yaw * engine::Deg2Rad;
  const engine::Vec3 forward(std::sin(yaw), 0, std::cos(yaw));
  const float angle = std::acos(std::clamp(glm::dot(forward, to / distance), -1.0f, 1.0f)) * engine::Rad2Deg;
  if (angle >= e.viewAngle / 2) return false;
  return !SightBlocked(boxes, eye, eye + to);
}

bool InEnemyView(const HouseData& house, const engine::Vec3& target) {
  return InEnemyView(house, SolidBoxes(house), target);
}

bool EnemyCanOpen(float doorYaw) {
  auto inWindow = [](float heading, bool positiveSide) {
    const float h = Wrap360(heading);
    return positiveSide ? (h > 45.0f && h < 135.0f) : (h > 200.0f && h < 315.0f);
  };
  for (float off = -40.0f; off <= 40.0f; off += 2.5f) {
    // On the positive side it walks against the door's facing; on the other, along it.
    if (inWindow(doorYaw + 180.0f + off, true)) return true;
    if (inWindow(doorYaw + off, false)) return true;
  }
  return false;
}

std::vector<std::string> CheckHouseRules(const HouseData& h) {
  std::vector<std::string> out;
  const std::vector<SolidBox> boxes = SolidBoxes(h);
  auto seen = [&](const engine::Vec3& p) { return InEnemyView(h, boxes, p); };
  auto violation = [&](const std::string& entry, const std::string& what) { out.push_back(h.file + ": " + entry + ": " + what); };

  // Keys: in their own level's area, and as many as the arithmetic asks.
  std::map<int, int> keysPerArea;
  for (const KeySpot& k : h.keys) {
    const std::string entry = "key \"" + k.name + "\"";
    int area = -1;
    if (!k.hideIn.empty()) {
      if (const Furniture* f = h.FindFurniture(k.hideIn)) {
        area = AreaOf(h, f->room);
        if (f->prefab == "closet" && f->needKey) violation(entry, "lies behind \"" + f->name + "\", whose doors need keys");
        if (f->prefab == "mixed_cabinet" && k.slot >= 0 && static_cast<std::size_t>(k.slot) < f->parts.size() &&
            f->parts[static_cast<std::size_t>(k.slot)] == "door")
          violation(entry, "lies behind a door part of \"" + f->name + "\"");
      }
    } else if (const Room* r = h.RoomAt(*k.position)) {
      area = r->area;
    } else {
      violation(entry, "lies in no room");
    }
    if (area >= 0 && area != k.level)
      violation(entry, "belongs to level " + std::to_string(k.level) + " but lies in the area of level " + std::to_string(area));
    ++keysPerArea[k.level];
  }
  for (std::size_t i = 0; i < h.levels.size(); ++i) {
    const int previous = i == 0 ? 1 : h.levels[i - 1].neededKeys;
    const int want = h.levels[i].neededKeys - previous + 1;
    const int have = keysPerArea[static_cast<int>(i)];
    if (have != want)
      violation(LevelEntry(i), "its area holds " + std::to_string(have) + " new keys; a passage takes one off the count, so " +
                                   std::to_string(h.levels[i].neededKeys) + " needed asks for exactly " + std::to_string(want));
  }

  // Doors: keys only on exits, exits only where areas meet.
  for (const Door& d : h.doors) {
    const bool exit = IsExit(h, d.name);
    if (d.needKey && !exit) violation(DoorEntry(d), "needs keys but is the exit of no level");
    if (exit && !d.needKey && !d.bathroom) violation(DoorEntry(d), "is an exit but does not need keys");
    if (d.bathroom && !exit) violation(DoorEntry(d), "the bathroom door is the exit of its level and must be listed so");
    const int a = AreaOf(h, d.rooms[0]), b = AreaOf(h, d.rooms[1]);
    if (a >= 0 && b >= 0 && a != b && !exit) violation(DoorEntry(d), "joins two levels' areas but is no exit");
    if (exit && EnemyCanOpen(d.at.yaw))
      violation(DoorEntry(d), "the hunting enemy's heading falls in its opening windows; turn it (yaw 0 or 90)");
  }
  // Door-way mats: leaving one hides the door button even while the player
  // stands on another, so the mats of two doors must not overlap.
  for (std::size_t i = 0; i < h.doors.size(); ++i)
    for (std::size_t j = i + 1; j < h.doors.size(); ++j)
      if (MatsOverlap(h.doors[i], h.doors[j]))
        violation(DoorEntry(h.doors[i]), "its door-way mats overlap those of \"" + h.doors[j].name + "\"");
  for (std::string& reach : CheckZones(h)) out.push_back(std::move(reach));
  for (std::string& heard : CheckHearing(h)) out.push_back(std::move(heard));
  for (const Opening& g : h.openings) {
    const int a = AreaOf(h, g.rooms[0]), b = AreaOf(h, g.rooms[1]);
    if (a != b) violation("opening between \"" + g.rooms[0] + "\" and \"" + g.rooms[1] + "\"", "joins two levels' areas without an exit door");
  }
  for (const Furniture& f : h.furniture) {
    if (f.prefab != "mixed_cabinet") continue;
    for (std::size_t p = 0; p < f.parts.size(); ++p)
      if (f.parts[p] == "door")
        violation("furniture \"" + f.name + "\"", "part " + std::to_string(p) + " is a door; a mixed cabinet holds drawers only");
  }

  // Levels: cutscenes, start points, exits.
  for (std::size_t i = 0; i < h.levels.size(); ++i) {
    const Level& l = h.levels[i];
    const std::string entry = LevelEntry(i);
    if (!l.cutscene) {
      violation(entry, "has no cutscene; play begins only at a cutscene's StopCutScene marker");
    } else {
      const CutScene& c = *l.cutscene;
      const CutSceneMarker* last = nullptr;
      for (const CutSceneMarker& m : c.markers)
        if (!last || m.time >= last->time) last = &m;
      if (!last || last->signal != "StopCutScene") violation(entry, "its cutscene does not end in a StopCutScene marker");
      else if (last->time > c.duration) violation(entry, "its StopCutScene marker lies after the cutscene's end and never fires");
      if (i == 0 && c.duration <= kShortOpening)
        violation(entry, "the opening cutscene must last longer than 5.05 s, where a second launch cuts it short");
    }
    const Room* startRoom = h.RoomAt(l.start.position);
    if (!startRoom) violation(entry, "its start point lies in no room");
    else if (startRoom->area != static_cast<int>(i))
      violation(entry, "its start point lies in \"" + startRoom->name + "\", the area of level " + std::to_string(startRoom->area));
    if (l.exits.empty()) violation(entry, "has no exit door");
    for (const std::string& x : l.exits) {
      const Door* d = h.FindDoor(x);
      if (d && AreaOf(h, d->rooms[0]) != static_cast<int>(i) && AreaOf(h, d->rooms[1]) != static_cast<int>(i))
        violation(entry, "its exit \"" + x + "\" does not border its area");
    }
    if (seen(l.start.position)) violation(entry, "its start point lies in the enemy's view");
  }

  // Sight before the time-out.
  for (const Furniture& f : h.furniture)
    if (IsHidingPlace(f.prefab) && seen(f.at.position))
      violation("furniture \"" + f.name + "\"", "the hiding place lies in the enemy's view");
  for (const KeySpot& k : h.keys)
    if (k.position && seen(*k.position)) violation("key \"" + k.name + "\"", "lies in the enemy's view");
  for (const Door& d : h.doors)
    if (IsExit(h, d.name) && seen(d.at.position)) violation(DoorEntry(d), "the exit lies in the enemy's view");
  if (!h.RoomAt(h.enemy.at.position)) violation("enemy", "its post lies in no room");
  return out;
}

int RunHouseCheck(const std::string& path, std::ostream& out) {
  LoadResult loaded = LoadHouseFile(path);
  std::vector<std::string> problems = loaded.errors;
  if (loaded.house) problems = CheckHouseRules(*loaded.house);
  for (const std::string& p : problems) out << p << "\n";
  if (problems.empty()) out << path << ": no problems found\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace house
