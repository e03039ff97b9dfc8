/*
 * Judges a house on its data alone and collects each broken rule as a message. CheckHouseRules
 * makes one temporary RuleCheck, whose steps read the same house and the same solid boxes and
 * append to one list, so a broken rule does not stop the later steps. The order of the steps
 * decides only the order of the messages. The tests for mats, sight and door headings are free
 * functions outside the class, so they can be asked without running all the rules.
 */
#include "game/house/house_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/house/house_hearing.h"
#include "game/house/house_outline.h"
#include "game/house/house_walls.h"
#include "game/house/house_zones.h"

namespace house {

namespace {

constexpr float kTargetHeight = 0.0f;  // the player's pivot, at its feet: where the enemy's sight ray ends
constexpr double kShortOpening = 5.05;  // a second launch cuts level 0's opening here

// The result of fmod keeps the sign of its input, so a negative remainder is lifted by a full
// turn: -90 becomes 270, and 450 becomes 90.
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

// Gives -1 when no room has the name. Callers that test for an area of 0 or more thereby leave
// such a side out of the judgement.
int AreaOf(const HouseData& h, const std::string& room) {
  const Room* r = h.FindRoom(room);
  return r ? r->area : -1;
}

}  // namespace

// Compares each of the two mats of one door with each of the other's. Mats of equal size aligned
// with the axes overlap when their centres are closer than one full width in x and one full depth
// in z. Two doors of yaw 0 with the same x, 3.5 m apart in z, have mats at z 1 and 2.5: 1.5 is
// below 1.8, so they overlap. Mats that just touch do not count.
bool MatsOverlap(const Door& a, const Door& b) {
  // Doors more than 1 m apart in height are taken to be on different floors, where their floor
  // plans may cross freely.
  if (std::fabs(a.at.position.y - b.at.position.y) > 1.0f) return false;
  for (float sa : {-1.0f, 1.0f})
    for (float sb : {-1.0f, 1.0f}) {
      const engine::Vec3 ca = a.at.position + sa * kDoorMatDistance * engine::Vec3(std::sin(a.at.yaw * engine::Deg2Rad), 0, std::cos(a.at.yaw * engine::Deg2Rad));
      const engine::Vec3 cb = b.at.position + sb * kDoorMatDistance * engine::Vec3(std::sin(b.at.yaw * engine::Deg2Rad), 0, std::cos(b.at.yaw * engine::Deg2Rad));
      if (std::fabs(ca.x - cb.x) < kDoorMatWidthX && std::fabs(ca.z - cb.z) < kDoorMatDepthZ) return true;
    }
  return false;
}

// A key's own position wins over its hiding place. The origin comes back when the named furniture
// does not exist, so a caller cannot tell that case from a key really lying there.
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
  // The cheap distance test comes first and the walk through the boxes last, so most of the cost
  // falls on targets that are near and inside the cone.
  if (distance > e.viewRadius) return false;
  // The division by distance below needs a length above zero; a target right at the eye counts as
  // seen.
  if (distance < 1e-4f) return true;
  const float yaw = e.at.yaw * engine::Deg2Rad;
  const engine::Vec3 forward(std::sin(yaw), 0, std::cos(yaw));
  // Rounding can push the dot product just past 1, for which acos has no value, hence the clamp.
  // The angle is taken in space against a level heading: a target 1.6 m ahead of an eye 1.6 m up
  // lies 45 degrees off, although it is straight in front.
  const float angle = std::acos(std::clamp(glm::dot(forward, to / distance), -1.0f, 1.0f)) * engine::Rad2Deg;
  // The view angle is the whole cone, so 90 means 45 degrees to either side, and a target exactly
  // on the edge is not seen.
  if (angle >= e.viewAngle / 2) return false;
  return !SightBlocked(boxes, eye, eye + to);
}

bool InEnemyView(const HouseData& house, const engine::Vec3& target) {
  return InEnemyView(house, SolidBoxes(house), target);
}

// Tries 33 headings, from -40 to 40 degrees off head-on in steps of 2.5, for both sides. Yaw 0
// gives 140 to 220 against the first window and 320 through 0 to 40 against the second, so neither
// is hit. Yaw 180 gives 140 to 220 against the second window, and 202.5 already falls into it.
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

namespace {

// The rules, one step each, every broken one a message naming the file and the entry.
class RuleCheck {
 public:
  // The boxes are made once here because the sight rule asks about many points. The house is held
  // by reference and must outlive the check.
  explicit RuleCheck(const HouseData& h) : h_(h), boxes_(SolidBoxes(h)) {}

  std::vector<std::string> Run() {
    KeysLieInTheirLevelsArea();
    EachAreaHoldsTheKeysItsLevelAdds();
    OnlyExitsNeedKeys();
    DoorMatsDoNotOverlap();
    Add(CheckZones(h_));
    Add(CheckDoorWays(h_));
    Add(CheckHearing(h_));
    OpeningsStayWithinAnArea();
    GapsStandOnTheirRoomsWalls();
    MixedCabinetsHoldDrawersOnly();
    EveryLevelOpensWithACutscene();
    StartPointsLieInTheirArea();
    ExitsBorderTheirArea();
    NothingNeededBeforeTheTimeOutLiesInView();
    // The list is moved out, so a RuleCheck is good for one Run.
    return std::move(out_);
  }

 private:
  void Violation(const std::string& entry, const std::string& what) { out_.push_back(h_.file + ": " + entry + ": " + what); }
  void Add(std::vector<std::string> found) {
    for (std::string& f : found) out_.push_back(std::move(f));
  }
  bool Seen(const engine::Vec3& p) const { return InEnemyView(h_, boxes_, p); }

  void KeysLieInTheirLevelsArea() {
    for (const KeySpot& k : h_.keys) {
      const std::string entry = "key \"" + k.name + "\"";
      int area = -1;
      // A key without a hiding place must have a position, because the branch for it reads the
      // position unasked; the reader reports a key that has neither.
      if (!k.hideIn.empty()) {
        if (const Furniture* f = h_.FindFurniture(k.hideIn)) {
          area = AreaOf(h_, f->room);
          if (f->prefab == "closet" && f->needKey) Violation(entry, "lies behind \"" + f->name + "\", whose doors need keys");
          // The slot doubles as an index into the parts, so it is held against both ends of the
          // list first.
          if (f->prefab == "mixed_cabinet" && k.slot >= 0 && static_cast<std::size_t>(k.slot) < f->parts.size() &&
              f->parts[static_cast<std::size_t>(k.slot)] == "door")
            Violation(entry, "lies behind a door part of \"" + f->name + "\"");
        }
      } else if (const Room* r = h_.RoomAt(*k.position)) {
        area = r->area;
      } else {
        Violation(entry, "lies in no room");
      }
      // The area stays -1 when no room was found, and then there is nothing to compare the level
      // with.
      if (area >= 0 && area != k.level)
        Violation(entry, "belongs to level " + std::to_string(k.level) + " but lies in the area of level " + std::to_string(area));
    }
  }

  // A passage takes one key off the count: level k's area holds needed(k) - needed(k-1) + 1 new keys.
  void EachAreaHoldsTheKeysItsLevelAdds() {
    std::map<int, int> keysPerArea;
    for (const KeySpot& k : h_.keys) ++keysPerArea[k.level];
    for (std::size_t i = 0; i < h_.levels.size(); ++i) {
      // Taking 1 as the count before level 0 makes its own want equal to its needed keys. With 3
      // needed and then 4, level 0 wants 3 new keys; the passage leaves 2, and level 1 wants 4 - 3
      // + 1 = 2 to reach 4.
      const int previous = i == 0 ? 1 : h_.levels[i - 1].neededKeys;
      const int want = h_.levels[i].neededKeys - previous + 1;
      // Looking up a level without keys makes a zero entry, so it is counted as 0. The count goes
      // by the level each key claims; the rule before this one ties that claim to the place where
      // the key lies.
      const int have = keysPerArea[static_cast<int>(i)];
      if (have != want)
        Violation(LevelEntry(i), "its area holds " + std::to_string(have) + " new keys; a passage takes one off the count, so " +
                                     std::to_string(h_.levels[i].neededKeys) + " needed asks for exactly " + std::to_string(want));
    }
  }

  // Keys only on exits, exits only where areas meet, and none the hunting enemy opens.
  void OnlyExitsNeedKeys() {
    for (const Door& d : h_.doors) {
      const bool exit = IsExit(h_, d.name);
      if (d.needKey && !exit) Violation(DoorEntry(d), "needs keys but is the exit of no level");
      if (exit && !d.needKey && !d.bathroom) Violation(DoorEntry(d), "is an exit but does not need keys");
      if (d.bathroom && !exit) Violation(DoorEntry(d), "the bathroom door is the exit of its level and must be listed so");
      // Both areas must be known for the comparison, so a door with a side that is no room is not
      // held to join two areas.
      const int a = AreaOf(h_, d.rooms[0]), b = AreaOf(h_, d.rooms[1]);
      if (a >= 0 && b >= 0 && a != b && !exit) Violation(DoorEntry(d), "joins two levels' areas but is no exit");
      if (exit && EnemyCanOpen(d.at.yaw))
        Violation(DoorEntry(d), "the hunting enemy's heading falls in its opening windows; turn it (yaw 0 or 90)");
    }
  }

  // Leaving a mat hides the door button even while the player stands on another.
  void DoorMatsDoNotOverlap() {
    // Starting j after i takes each pair once and spares a door the comparison with itself; the
    // message stands under the earlier door.
    for (std::size_t i = 0; i < h_.doors.size(); ++i)
      for (std::size_t j = i + 1; j < h_.doors.size(); ++j)
        if (MatsOverlap(h_.doors[i], h_.doors[j]))
          Violation(DoorEntry(h_.doors[i]), "its door-way mats overlap those of \"" + h_.doors[j].name + "\"");
  }

  void OpeningsStayWithinAnArea() {
    for (const Opening& g : h_.openings)
      if (AreaOf(h_, g.rooms[0]) != AreaOf(h_, g.rooms[1]))
        Violation("opening between \"" + g.rooms[0] + "\" and \"" + g.rooms[1] + "\"", "joins two levels' areas without an exit door");
  }

  // A door or opening is a gap in a wall of each of its rooms; off the wall no
  // gap is cut there, and the renderer would look for the next room through a
  // gap that is not.
  void GapsStandOnTheirRoomsWalls() {
    const auto check = [this](const std::string& entry, const std::string (&rooms)[2], const Placement& at) {
      for (const std::string& name : rooms) {
        // An empty name is the outside and has no wall to stand on, so only the named rooms are
        // tested.
        const Room* room = name.empty() ? nullptr : h_.FindRoom(name);
        if (room && !StandsOnWall(*room, at))
          Violation(entry, "stands on no wall of \"" + name + "\"; place it on the room's edge, facing across it");
      }
    };
    for (const Door& d : h_.doors) check(DoorEntry(d), d.rooms, d.at);
    for (const Opening& g : h_.openings) check("opening between \"" + g.rooms[0] + "\" and \"" + g.rooms[1] + "\"", g.rooms, g.at);
  }

  void MixedCabinetsHoldDrawersOnly() {
    for (const Furniture& f : h_.furniture) {
      if (f.prefab != "mixed_cabinet") continue;
      for (std::size_t p = 0; p < f.parts.size(); ++p)
        if (f.parts[p] == "door")
          Violation("furniture \"" + f.name + "\"", "part " + std::to_string(p) + " is a door; a mixed cabinet holds drawers only");
    }
  }

  // Play begins at a cutscene's StopCutScene marker; level 0's outlasts a second launch's cut.
  void EveryLevelOpensWithACutscene() {
    for (std::size_t i = 0; i < h_.levels.size(); ++i) {
      const std::optional<CutScene>& c = h_.levels[i].cutscene;
      if (!c) {
        Violation(LevelEntry(i), "has no cutscene; play begins only at a cutscene's StopCutScene marker");
        continue;
      }
      const CutSceneMarker* last = nullptr;
      // The markers need not be sorted by time. Among equal times the one listed later wins: with
      // times 5, 2 and 5 the third is the last.
      for (const CutSceneMarker& m : c->markers)
        if (!last || m.time >= last->time) last = &m;
      if (!last || last->signal != "StopCutScene") Violation(LevelEntry(i), "its cutscene does not end in a StopCutScene marker");
      else if (last->time > c->duration) Violation(LevelEntry(i), "its StopCutScene marker lies after the cutscene's end and never fires");
      // A length of exactly 5.05 is refused too, as the cut would then fall on the end itself.
      if (i == 0 && c->duration <= kShortOpening)
        Violation(LevelEntry(i), "the opening cutscene must last longer than 5.05 s, where a second launch cuts it short");
    }
  }

  void StartPointsLieInTheirArea() {
    for (std::size_t i = 0; i < h_.levels.size(); ++i) {
      const Room* startRoom = h_.RoomAt(h_.levels[i].start.position);
      if (!startRoom) Violation(LevelEntry(i), "its start point lies in no room");
      else if (startRoom->area != static_cast<int>(i))
        Violation(LevelEntry(i), "its start point lies in \"" + startRoom->name + "\", the area of level " + std::to_string(startRoom->area));
    }
  }

  void ExitsBorderTheirArea() {
    for (std::size_t i = 0; i < h_.levels.size(); ++i) {
      const Level& l = h_.levels[i];
      if (l.exits.empty()) Violation(LevelEntry(i), "has no exit door");
      for (const std::string& x : l.exits) {
        const Door* d = h_.FindDoor(x);
        // One side in the level's area is enough, because an exit leads on into another area or
        // outside. A name with no door is passed over here; the reader reports it.
        if (d && AreaOf(h_, d->rooms[0]) != static_cast<int>(i) && AreaOf(h_, d->rooms[1]) != static_cast<int>(i))
          Violation(LevelEntry(i), "its exit \"" + x + "\" does not border its area");
      }
    }
  }

  // Any sighting is a catch: start points, hiding places, keys in plain sight and exits stay out of view.
  void NothingNeededBeforeTheTimeOutLiesInView() {
    for (std::size_t i = 0; i < h_.levels.size(); ++i)
      if (Seen(h_.levels[i].start.position)) Violation(LevelEntry(i), "its start point lies in the enemy's view");
    // One point stands for the whole piece, its placement position, so a piece whose edge reaches
    // into the view still passes.
    for (const Furniture& f : h_.furniture)
      if (IsHidingPlace(f.prefab) && Seen(f.at.position))
        Violation("furniture \"" + f.name + "\"", "the hiding place lies in the enemy's view");
    // Only keys with a position of their own are tested here; a hidden one is covered by the test
    // of its hiding place above.
    for (const KeySpot& k : h_.keys)
      if (k.position && Seen(*k.position)) Violation("key \"" + k.name + "\"", "lies in the enemy's view");
    for (const Door& d : h_.doors)
      if (IsExit(h_, d.name) && Seen(d.at.position)) Violation(DoorEntry(d), "the exit lies in the enemy's view");
    if (!h_.RoomAt(h_.enemy.at.position)) Violation("enemy", "its post lies in no room");
  }

  const HouseData& h_;
  // Built from the house in the constructor and const from then on, so the data must not change
  // while the rules run.
  const std::vector<SolidBox> boxes_;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> CheckHouseRules(const HouseData& h) { return RuleCheck(h).Run(); }


}  // namespace house
