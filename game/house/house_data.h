#pragma once
// The house as the data file describes it: rooms, doors, openings, furniture by
// prefab name, where each key hides, lamps, stairs, the enemy's post and the
// levels with their start points, keys, time-outs and cutscenes. Plain data;
// the game scene builds objects from it (house_builder.h).
//
// Coordinates in metres, y up; a yaw is degrees about the vertical (0 faces +z,
// 90 faces +x). Rooms are boxes on a floor height; walls are made from the
// rooms' edges with gaps where doors and openings stand (house_walls.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace house {

struct Placement {
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  ///< degrees
};

struct Room {
  std::string name;
  int area = 0;          ///< index of the level whose area the room belongs to
  float floorY = 0;      ///< height of the floor
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float height = 3;      ///< floor to ceiling
  bool ceiling = true;   ///< false where another room's floor is its ceiling
  engine::Color wallColor{0.8f, 0.76f, 0.68f};
  engine::Color floorColor{0.45f, 0.36f, 0.28f};

  bool Contains(const engine::Vec3& p) const {
    return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ && p.y >= floorY - 0.5f &&
           p.y <= floorY + height;
  }
};

/// A hinged room door in the wall between two rooms (or a room and the outside, "").
struct Door {
  std::string name;
  std::string prefab;  ///< "door" or "exit_door"
  std::string rooms[2];
  Placement at;        ///< the door's middle on the floor; its yaw is the door's facing
  float width = 1.2f;  ///< of the gap in the wall
  float height = 2.2f;
  bool needKey = false;   ///< exit doors open only with the level's keys
  bool bathroom = false;  ///< shuts behind the player who enters rooms[1], and then needs the keys
};

/// A gap in the walls between two rooms with no door in it.
struct Opening {
  std::string rooms[2];
  Placement at;  ///< the gap's middle; its y is the gap's bottom
  float width = 1.2f;
  float height = 2.4f;
};

/// A piece of furniture made by a prefab, or a hiding place (chest, closet,
/// mixed_cabinet, sofa, box).
struct Furniture {
  std::string name;
  std::string prefab;
  std::string room;
  Placement at;
  std::vector<std::string> parts;  ///< mixed_cabinet: "drawer" or "door", top down
  int slots = 0;                   ///< chest: drawers; sofa: pillows
  bool needKey = false;            ///< closets: the setting of their two leaves
  bool hidingPlace = false;        ///< closets: in Hard the player can hide inside, its doors shut
};

/// Where a key lies: in slot `slot` of the hiding place `hideIn`, or in plain
/// sight at `position`.
struct KeySpot {
  std::string name;
  int level = 0;
  std::string hideIn;
  int slot = 0;
  std::optional<engine::Vec3> position;
};

struct Lamp {
  std::string room;
  engine::Vec3 position{0, 0, 0};
  engine::Color color{1.0f, 0.82f, 0.6f};
  float range = 6;
  float intensity = 1;
};

/// A straight flight of steps tagged "Stair", climbing along its yaw.
struct Stairs {
  std::string name;
  std::string room;
  Placement at;  ///< the foot of the flight, middle of the first step's front edge
  int steps = 18;
  float rise = 0.1667f;  ///< metres per step
  float run = 0.28f;
  float width = 2;
};

struct CutSceneKey {
  double time = 0;
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 euler{0, 0, 0};  ///< degrees, the engine's order
};

struct CutSceneMarker {
  double time = 0;
  std::string signal;
};

struct CutScene {
  std::string name;
  double duration = 0;
  std::vector<CutSceneKey> camera;
  std::vector<CutSceneMarker> markers;
  /// Activations of named objects during [start, end) (e.g. a light on the enemy).
  struct Show {
    std::string object;
    double start = 0, end = 0;
  };
  std::vector<Show> shows;
};

struct Level {
  Placement start;
  int neededKeys = 0;
  int timeOut = 0;  ///< seconds
  std::vector<std::string> exits;  ///< names of the doors that pass the level
  std::optional<CutScene> cutscene;
};

struct EnemyPost {
  Placement at;
  float viewRadius = 10;  ///< metres
  float viewAngle = 90;   ///< degrees, the whole cone
  float eyeHeight = 0.4f;  ///< metres above its feet where its sight starts
};

/// What the Hard difficulty adds: the enemy hears, and the countdowns are shorter.
struct HardMode {
  float hardTimeOutFactor = 0.8f;  ///< each level's time-out is multiplied by it (rounded)
  /// How far each kind of noise carries, in metres: the enemy hears it when
  /// it stands that near where the noise was made.
  float doorNoise = 7;    ///< a door starting to swing
  float closetNoise = 3;  ///< a closet's light leaves starting to swing
  float drawerNoise = 4;  ///< a drawer starting to slide
  float lidNoise = 5;     ///< a lid moving
  float runNoise = 5;     ///< the player running (the walking stick pushed all the way)
};

struct HouseData {
  std::string file;  ///< the file it was read from, for messages
  std::vector<Room> rooms;
  std::vector<Door> doors;
  std::vector<Opening> openings;
  std::vector<Furniture> furniture;
  std::vector<KeySpot> keys;
  std::vector<Lamp> lamps;
  std::vector<Stairs> stairs;
  std::vector<Level> levels;
  EnemyPost enemy;
  HardMode hard;
  engine::Color fogColor{0.04f, 0.035f, 0.05f};
  float fogStart = 4, fogEnd = 18;
  engine::Color ambient{0.22f, 0.2f, 0.24f};

  const Room* FindRoom(const std::string& name) const;
  const Door* FindDoor(const std::string& name) const;
  const Furniture* FindFurniture(const std::string& name) const;
  /// The room whose box holds `p` (the first in file order), or nullptr.
  const Room* RoomAt(const engine::Vec3& p) const;
};

/// Prefabs that hide keys, with their slot count (0: as the entry says).
bool IsHidingPlace(const std::string& prefab);
/// How many keys the hiding place can hold (drawers, leaves, pillows, the box).
int SlotCount(const Furniture& f);

}  // namespace house
