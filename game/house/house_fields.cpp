/*
 * Holds the house format as constant tables, a row per field, and renders those same tables as
 * Markdown. The rows are grouped into the sections of one constant, which the loader reaches
 * through Fields() and FieldsMarkdown() walks directly, so a changed bound shows up in both. A row
 * knows its own value and nothing else: rules that span two fields, lists such as `parts` and
 * `exits`, and references between entries have no place here. The order of the rows is the order
 * in which the documentation lists them.
 */
#include "game/house/house_fields.h"

#include <cstdio>
#include <utility>

namespace house {

namespace {

// Shared ranges: the house fits within 1 km of the origin.
constexpr double kFar = 1000;
// A full turn either way, so a yaw may be written as -90 or as 270.
constexpr double kTurn = 360;
// The upper bound of a level's time-out; cutscene times have their own bound of 600 s in their
// rows.
constexpr double kLong = 3600;  // seconds: an hour

// clang-format off
const Field<HouseData> kLook[] = {
    KH_HOUSE_FIELD(HouseData, "ambient", ambient, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(HouseData, "fog", fogColor, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(HouseData, "fogStart", fogStart, kOptional, 0, kFar, "m"),
    KH_HOUSE_FIELD(HouseData, "fogEnd", fogEnd, kOptional, 0, kFar, "m"),
};
// The corners are read as the vectors `min` and `max` of RoomEntry, not as the four floats of
// Room, so whoever reads an entry must still copy their x and z into minX, minZ, maxX and maxZ.
// The range applies to a corner's y as well.
const Field<RoomEntry> kRooms[] = {
    KH_HOUSE_FIELD(RoomEntry, "name", name, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(RoomEntry, "area", area, kRequired, 0, 255, ""),
    KH_HOUSE_FIELD(RoomEntry, "floor", floorY, kOptional, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(RoomEntry, "min", min, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(RoomEntry, "max", max, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(RoomEntry, "height", height, kOptional, 0.5, 100, "m"),
    KH_HOUSE_FIELD(RoomEntry, "ceiling", ceiling, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(RoomEntry, "wall", wallColor, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(RoomEntry, "floorColor", floorColor, kOptional, 0, 0, ""),
};
// The two room names of a door have no row: they are an array of strings, and FieldRef has no
// alternative for one. The same goes for openings.
const Field<Door> kDoors[] = {
    KH_HOUSE_FIELD(Door, "name", name, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Door, "prefab", prefab, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Door, "pos", at.position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(Door, "yaw", at.yaw, kOptional, -kTurn, kTurn, "degrees"),
    KH_HOUSE_FIELD(Door, "width", width, kOptional, 0.1, 20, "m"),
    KH_HOUSE_FIELD(Door, "height", height, kOptional, 0.1, 100, "m"),
    KH_HOUSE_FIELD(Door, "needKey", needKey, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(Door, "bathroom", bathroom, kOptional, 0, 0, ""),
};
const Field<Opening> kOpenings[] = {
    KH_HOUSE_FIELD(Opening, "pos", at.position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(Opening, "yaw", at.yaw, kOptional, -kTurn, kTurn, "degrees"),
    KH_HOUSE_FIELD(Opening, "width", width, kOptional, 0.1, 100, "m"),
    KH_HOUSE_FIELD(Opening, "height", height, kOptional, 0.1, 100, "m"),
};
// `prefab` takes any text as far as this row goes; the accepted names stand in house_load.cpp.
// `parts` is a list and so has no row; its cap is kMaxParts.
const Field<Furniture> kFurniture[] = {
    KH_HOUSE_FIELD(Furniture, "name", name, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Furniture, "prefab", prefab, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Furniture, "room", room, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Furniture, "pos", at.position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(Furniture, "yaw", at.yaw, kOptional, -kTurn, kTurn, "degrees"),
    KH_HOUSE_FIELD(Furniture, "slots", slots, kOptional, 0, 8, ""),
    KH_HOUSE_FIELD(Furniture, "needKey", needKey, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(Furniture, "hidingPlace", hidingPlace, kOptional, 0, 0, ""),
};
// `in` and `pos` are both optional because a key lies either in a hiding place or in plain sight;
// a row cannot demand one of the two. Slots count from 0, so the bound of 7 matches the 8 slots a
// piece of furniture may have.
const Field<KeySpot> kKeys[] = {
    KH_HOUSE_FIELD(KeySpot, "name", name, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(KeySpot, "level", level, kRequired, 0, 255, ""),
    KH_HOUSE_FIELD(KeySpot, "in", hideIn, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(KeySpot, "slot", slot, kOptional, 0, 7, ""),
    KH_HOUSE_FIELD(KeySpot, "pos", position, kOptional, -kFar, kFar, "m"),
};
const Field<Lamp> kLamps[] = {
    KH_HOUSE_FIELD(Lamp, "room", room, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Lamp, "pos", position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(Lamp, "color", color, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(Lamp, "range", range, kOptional, 0.01, 100, "m"),
    KH_HOUSE_FIELD(Lamp, "intensity", intensity, kOptional, 0, 100, ""),
};
// The bound of 500 is for one flight. Three flights of 400 steps pass this row one by one, yet
// their 1200 steps exceed kMaxStepsInAll, which has to be checked over the whole list.
const Field<Stairs> kStairs[] = {
    KH_HOUSE_FIELD(Stairs, "name", name, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Stairs, "room", room, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(Stairs, "pos", at.position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(Stairs, "yaw", at.yaw, kOptional, -kTurn, kTurn, "degrees"),
    KH_HOUSE_FIELD(Stairs, "steps", steps, kRequired, 1, 500, ""),
    KH_HOUSE_FIELD(Stairs, "rise", rise, kOptional, 0.01, 1, "m"),
    KH_HOUSE_FIELD(Stairs, "run", run, kOptional, 0.05, 2, "m"),
    KH_HOUSE_FIELD(Stairs, "width", width, kOptional, 0.1, 20, "m"),
};
const Field<EnemyPost> kEnemy[] = {
    KH_HOUSE_FIELD(EnemyPost, "pos", at.position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(EnemyPost, "yaw", at.yaw, kOptional, -kTurn, kTurn, "degrees"),
    KH_HOUSE_FIELD(EnemyPost, "viewRadius", viewRadius, kRequired, 0, 100, "m"),
    KH_HOUSE_FIELD(EnemyPost, "viewAngle", viewAngle, kRequired, 1, kTurn, "degrees"),
    KH_HOUSE_FIELD(EnemyPost, "eyeHeight", eyeHeight, kOptional, 0, 10, "m"),
};
// The factor stops at 1, so Hard can shorten a countdown but not lengthen it: 300 s at the default
// 0.8 gives 240 s.
const Field<HardMode> kHard[] = {
    KH_HOUSE_FIELD(HardMode, "hardTimeOutFactor", hardTimeOutFactor, kOptional, 0.1, 1, ""),
    KH_HOUSE_FIELD(HardMode, "doorNoise", doorNoise, kOptional, 0, 50, "m"),
    KH_HOUSE_FIELD(HardMode, "closetNoise", closetNoise, kOptional, 0, 50, "m"),
    KH_HOUSE_FIELD(HardMode, "drawerNoise", drawerNoise, kOptional, 0, 50, "m"),
    KH_HOUSE_FIELD(HardMode, "lidNoise", lidNoise, kOptional, 0, 50, "m"),
    KH_HOUSE_FIELD(HardMode, "runNoise", runNoise, kOptional, 0, 50, "m"),
};
// These are just the plain numbers of a level. Its start point and cutscene are objects with
// sections of their own below, and `exits` is a list capped by kMaxExits.
const Field<Level> kLevels[] = {
    KH_HOUSE_FIELD(Level, "neededKeys", neededKeys, kRequired, 0, 64, "keys"),
    KH_HOUSE_FIELD(Level, "timeOut", timeOut, kRequired, 1, kLong, "s"),
};
const Field<Placement> kStart[] = {
    KH_HOUSE_FIELD(Placement, "pos", position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(Placement, "yaw", yaw, kOptional, -kTurn, kTurn, "degrees"),
};
const Field<CutScene> kCutScene[] = {
    KH_HOUSE_FIELD(CutScene, "name", name, kOptional, 0, 0, ""),
    KH_HOUSE_FIELD(CutScene, "duration", duration, kRequired, 0.01, 600, "s"),
};
// 600 is also the longest duration a cutscene may have, here and in the markers and shows. That a
// key falls within its own cutscene's shorter duration is beyond a single row.
const Field<CutSceneKey> kCamera[] = {
    KH_HOUSE_FIELD(CutSceneKey, "t", time, kRequired, 0, 600, "s"),
    KH_HOUSE_FIELD(CutSceneKey, "pos", position, kRequired, -kFar, kFar, "m"),
    KH_HOUSE_FIELD(CutSceneKey, "euler", euler, kOptional, -kTurn, kTurn, "degrees"),
};
const Field<CutSceneMarker> kMarkers[] = {
    KH_HOUSE_FIELD(CutSceneMarker, "t", time, kRequired, 0, 600, "s"),
    KH_HOUSE_FIELD(CutSceneMarker, "signal", signal, kRequired, 0, 0, ""),
};
// `start` and `end` are bounded separately; their order is not expressed here.
const Field<CutScene::Show> kShows[] = {
    KH_HOUSE_FIELD(CutScene::Show, "object", object, kRequired, 0, 0, ""),
    KH_HOUSE_FIELD(CutScene::Show, "start", start, kRequired, 0, 600, "s"),
    KH_HOUSE_FIELD(CutScene::Show, "end", end, kRequired, 0, 600, "s"),
};
// clang-format on

const HouseFields kFields{
    {"look", 1, "", kLook},
    {"rooms", 256, "room", kRooms},
    {"doors", 256, "door", kDoors},
    {"openings", 256, "", kOpenings},
    {"furniture", 256, "piece", kFurniture},
    {"keys", 256, "key", kKeys},
    {"lamps", 256, "", kLamps},
    {"stairs", 64, "flight of stairs", kStairs},
    {"enemy", 1, "", kEnemy},
    {"hard", 1, "", kHard},
    {"levels", 64, "", kLevels},
    {"start", 1, "", kStart},
    {"cutscene", 1, "", kCutScene},
    {"camera", 64, "", kCamera},
    {"markers", 64, "", kMarkers},
    {"show", 64, "", kShows},
};

// These overloads name a field's type for the documentation. The accessor's type picks the
// overload and the accessor is not called. A new alternative in FieldRef needs an overload here
// too, or the visit in AddRows does not compile.
template <class T>
constexpr std::string_view TypeOf(std::string& (*)(T&)) { return "text"; }
template <class T>
constexpr std::string_view TypeOf(bool& (*)(T&)) { return "true/false"; }
template <class T>
constexpr std::string_view TypeOf(int& (*)(T&)) { return "whole number"; }
template <class T>
constexpr std::string_view TypeOf(float& (*)(T&)) { return "number"; }
template <class T>
constexpr std::string_view TypeOf(double& (*)(T&)) { return "number"; }
template <class T>
constexpr std::string_view TypeOf(engine::Vec3& (*)(T&)) { return "[x, y, z]"; }
// Reads the same as a plain vector, since the table's "required" column already tells whether the
// field may be absent.
template <class T>
constexpr std::string_view TypeOf(std::optional<engine::Vec3>& (*)(T&)) { return "[x, y, z]"; }
template <class T>
constexpr std::string_view TypeOf(engine::Color& (*)(T&)) { return "colour \"#rrggbb\""; }

// %g drops trailing zeros, so bounds print as they are written in the rows: 0.5 as "0.5", 1000 as
// "1000". From a million upwards it would switch to exponent form.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Appends one table line per field. The door's width, for example, becomes "| doors[] | `width` |
// number | no | 0.1 to 20 m |".
template <class T>
void AddRows(std::string& out, std::string_view where, const Section<T>& s) {
  for (const Field<T>& f : s.fields) {
    const std::string_view type = std::visit([](auto ref) { return TypeOf(ref); }, f.ref);
    // Bounds of 0 and 0 mean "no range", as the rows for texts, flags and colours have it, and
    // leave the cell empty. A lower bound of 0 alone still counts as a range, because the upper
    // one is not 0.
    const bool ranged = f.range.min != 0 || f.range.max != 0;
    std::string range = ranged ? Number(f.range.min) + " to " + Number(f.range.max) : "";
    if (ranged && !f.unit.empty()) range += " " + std::string(f.unit);
    out += "| " + std::string(where) + " | `" + std::string(f.key) + "` | " + std::string(type) + " | " +
           (f.need == Need::kRequired ? "yes" : "no") + " | " + range + " |\n";
  }
}

// One line of the limits table; `what` goes in as it is, so a caller that wants code quotes adds
// them.
std::string Cap(std::string_view what, std::size_t max) { return "| " + std::string(what) + " | " + std::to_string(max) + " |\n"; }

}  // namespace

// The reference and the spans inside it point to constants with static storage, so callers may
// keep them.
const HouseFields& Fields() { return kFields; }

// Builds two tables, fields first and limits second. A new section needs its own AddRows call
// here, and a list also needs a place in the limits below; nothing finds it by itself.
std::string FieldsMarkdown() {
  const HouseFields& f = kFields;
  std::string out = "| entry | field | type | required | range |\n|---|---|---|---|---|\n";
  AddRows(out, "look", f.look);
  AddRows(out, "rooms[]", f.rooms);
  AddRows(out, "doors[]", f.doors);
  AddRows(out, "openings[]", f.openings);
  AddRows(out, "furniture[]", f.furniture);
  AddRows(out, "keys[]", f.keys);
  AddRows(out, "lamps[]", f.lamps);
  AddRows(out, "stairs[]", f.stairs);
  AddRows(out, "enemy", f.enemy);
  AddRows(out, "hard", f.hard);
  AddRows(out, "levels[]", f.levels);
  // The paths of nested sections are spelled out by hand, since a section knows its own key but
  // not the entry that holds it.
  AddRows(out, "levels[].start", f.start);
  AddRows(out, "levels[].cutscene", f.cutscene);
  AddRows(out, "levels[].cutscene.camera[]", f.camera);
  AddRows(out, "levels[].cutscene.markers[]", f.markers);
  AddRows(out, "levels[].cutscene.show[]", f.shows);
  // The leading line break leaves an empty line after the last row, which ends the first Markdown
  // table.
  out += "\n| limit | at most |\n|---|---|\n";
  // The first pair is written out to give the list its element type; the braces after it convert
  // to that. Sections that are single objects are left out, their cap being 1.
  for (const auto& [key, max] : {std::pair{f.rooms.key, f.rooms.maxCount}, {f.doors.key, f.doors.maxCount},
                                  {f.openings.key, f.openings.maxCount}, {f.furniture.key, f.furniture.maxCount},
                                  {f.keys.key, f.keys.maxCount}, {f.lamps.key, f.lamps.maxCount},
                                  {f.stairs.key, f.stairs.maxCount}, {f.levels.key, f.levels.maxCount}})
    out += Cap("entries in `" + std::string(key) + "`", max);
  // One line speaks for three sections using the camera's cap, so the caps of camera, markers and
  // shows must stay equal (64 now) for it to hold.
  out += Cap("camera keys, markers or shows of a cutscene", f.camera.maxCount);
  out += Cap("`parts` of a mixed cabinet", kMaxParts);
  out += Cap("`exits` of a level", kMaxExits);
  out += Cap("steps of all the stairs together", kMaxStepsInAll);
  out += Cap("objects and lists nested in each other", kMaxDepth);
  out += Cap("bytes in the file", kMaxFileBytes);
  return out;
}

}  // namespace house
