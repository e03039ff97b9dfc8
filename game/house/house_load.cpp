/*
 * Turns the house's JSON text into HouseData, gathering problems as messages rather than stopping
 * at the first bad entry. LoadHouseFile reads the text and passes it to ParseHouse, where ReadAll
 * walks the lists through a Reader that checks types and supplies fallbacks. The lists are read in
 * order of dependency: rooms before whatever names a room, furniture before keys, doors before
 * levels. A single message is enough to withhold the whole house from the result.
 */
#include "game/house/house_load.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/asset_paths.h"

namespace house {

namespace {

using nlohmann::json;

// Prefab names a furniture entry may use. The names in IsHidingPlace must appear here too, or
// furniture with those prefabs would be refused on reading.
constexpr std::string_view kFurniturePrefabs[] = {"bed",    "table",   "desk",          "shelf", "wardrobe",
                                                 "counter", "bathtub", "crib",          "chair", "chest",
                                                 "closet",  "sofa",    "mixed_cabinet", "box"};

// Walks one JSON entry, collecting messages that name the file and the entry.
class Reader {
 public:
  // Keeps references to both arguments, so the file name and the error list must outlive the
  // reader.
  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  void Error(const std::string& entry, const std::string& what) { errors_.push_back(file_ + ": " + entry + ": " + what); }

  // Null stands for a missing key, required or not; only a required one records an error. A key
  // holding JSON null counts as present and fails the type check of the readers below.
  const json* Field(const json& object, const std::string& entry, const char* key, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) Error(entry, std::string("missing \"") + key + "\"");
      return nullptr;
    }
    return &*it;
  }

  // Like the typed readers after it, answers the fallback once it has recorded an error, so the
  // caller can go on and collect further messages.
  std::string Text(const json& o, const std::string& entry, const char* key, bool required = true, std::string fallback = "") {
    const json* v = Field(o, entry, key, required);
    if (!v) return fallback;
    if (!v->is_string()) {
      Error(entry, std::string("\"") + key + "\" must be a text");
      return fallback;
    }
    return v->get<std::string>();
  }

  float Number(const json& o, const std::string& entry, const char* key, bool required = true, float fallback = 0) {
    const json* v = Field(o, entry, key, required);
    if (!v) return fallback;
    // Whole numbers pass as well as fractions, so 2 and 2.5 are both accepted.
    if (!v->is_number()) {
      Error(entry, std::string("\"") + key + "\" must be a number");
      return fallback;
    }
    return v->get<float>();
  }

  int Integer(const json& o, const std::string& entry, const char* key, bool required = true, int fallback = 0) {
    const json* v = Field(o, entry, key, required);
    if (!v) return fallback;
    // 3 passes, but 3.0 is stored as a JSON floating-point number and is refused.
    if (!v->is_number_integer()) {
      Error(entry, std::string("\"") + key + "\" must be a whole number");
      return fallback;
    }
    return v->get<int>();
  }

  bool Flag(const json& o, const std::string& entry, const char* key, bool fallback) {
    const json* v = Field(o, entry, key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Error(entry, std::string("\"") + key + "\" must be true or false");
      return fallback;
    }
    return v->get<bool>();
  }

  engine::Vec3 Vector(const json& o, const std::string& entry, const char* key, bool required = true,
                      engine::Vec3 fallback = {0, 0, 0}) {
    const json* v = Field(o, entry, key, required);
    if (!v) return fallback;
    // The tests run left to right: the list and size checks must come first, because indexing a
    // const JSON value past its end is undefined.
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
      Error(entry, std::string("\"") + key + "\" must be three numbers [x, y, z]");
      return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  }

  engine::Color Colour(const json& o, const std::string& entry, const char* key, engine::Color fallback) {
    const json* v = Field(o, entry, key, false);
    if (!v) return fallback;
    engine::Color c;
    // The string test guards the get, which throws on another type and would end the reading of
    // the whole house.
    if (!v->is_string() || !engine::ParseHtmlColor(v->get<std::string>(), c)) {
      Error(entry, std::string("\"") + key + "\" must be a colour such as \"#c8b491\"");
      return fallback;
    }
    return c;
  }

  // Only "pos" is required; an entry without a yaw faces +z.
  Placement Place(const json& o, const std::string& entry) {
    return {Vector(o, entry, "pos"), Number(o, entry, "yaw", false, 0)};
  }

  /// The array under `key` (an error when present and not an array).
  const json* List(const json& o, const std::string& entry, const char* key, bool required) {
    const json* v = Field(o, entry, key, required);
    if (v && !v->is_array()) {
      Error(entry, std::string("\"") + key + "\" must be a list");
      return nullptr;
    }
    return v;
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
};

// Builds the label that messages carry: the third door, named hall, gives doors[2] "hall". An
// entry without a text name keeps just its index.
std::string EntryName(const char* list, std::size_t i, const json& item) {
  std::string entry = std::string(list) + "[" + std::to_string(i) + "]";
  if (item.is_object()) {
    auto it = item.find("name");
    if (it != item.end() && it->is_string()) entry += " \"" + it->get<std::string>() + "\"";
  }
  return entry;
}

// Calls `fn(item, entry)` for each object of the list `key` of `root`.
template <class F>
void Each(Reader& r, const json& root, const char* key, bool required, F fn) {
  const json* list = r.List(root, "house", key, required);
  // A null list was either absent or already reported by List, so nothing is added here.
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    const std::string entry = EntryName(key, i, item);
    // A bad element is reported and skipped, so the rest of the list is still checked and fn can
    // rely on getting an object.
    if (!item.is_object()) {
      r.Error(entry, "must be an object");
      continue;
    }
    fn(item, entry);
  }
}

// Only the duration is required; the camera, marker and show lists may each be absent and then
// stay empty. Elements keep their file order.
CutScene ReadCutScene(Reader& r, const json& o, const std::string& entry) {
  CutScene c;
  c.name = r.Text(o, entry, "name", false, "");
  c.duration = r.Number(o, entry, "duration");
  // A missing duration reads as 0, so it draws this message as well as the one from Number.
  if (c.duration <= 0) r.Error(entry, "\"duration\" must be above 0 s");
  if (const json* keys = r.List(o, entry, "camera", false))
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const std::string e = entry + ".camera[" + std::to_string(i) + "]";
      const json& k = (*keys)[i];
      if (!k.is_object()) {
        r.Error(e, "must be an object");
        continue;
      }
      // Braced values are evaluated left to right, so messages come in the order t, pos, euler. A
      // key without "euler" gets zero rotation.
      c.camera.push_back({r.Number(k, e, "t"), r.Vector(k, e, "pos"), r.Vector(k, e, "euler", false)});
    }
  if (const json* markers = r.List(o, entry, "markers", false))
    for (std::size_t i = 0; i < markers->size(); ++i) {
      const std::string e = entry + ".markers[" + std::to_string(i) + "]";
      const json& m = (*markers)[i];
      if (!m.is_object()) {
        r.Error(e, "must be an object");
        continue;
      }
      c.markers.push_back({r.Number(m, e, "t"), r.Text(m, e, "signal")});
    }
  if (const json* shows = r.List(o, entry, "show", false))
    for (std::size_t i = 0; i < shows->size(); ++i) {
      const std::string e = entry + ".show[" + std::to_string(i) + "]";
      const json& s = (*shows)[i];
      if (!s.is_object()) {
        r.Error(e, "must be an object");
        continue;
      }
      c.shows.push_back({r.Text(s, e, "object"), r.Number(s, e, "start"), r.Number(s, e, "end")});
    }
  return c;
}

// An entry with a bad field is still stored in h, so later entries that name it do not add
// misleading messages of their own.
void ReadAll(Reader& r, const json& root, HouseData& h) {
  if (const json* look = r.Field(root, "house", "look", false); look && look->is_object()) {
    // Each current value serves as its own fallback, so whatever "look" leaves out keeps the
    // default from HouseData.
    h.ambient = r.Colour(*look, "look", "ambient", h.ambient);
    h.fogColor = r.Colour(*look, "look", "fog", h.fogColor);
    h.fogStart = r.Number(*look, "look", "fogStart", false, h.fogStart);
    h.fogEnd = r.Number(*look, "look", "fogEnd", false, h.fogEnd);
  }
  Each(r, root, "rooms", true, [&](const json& o, const std::string& e) {
    Room room;
    room.name = r.Text(o, e, "name");
    room.area = r.Integer(o, e, "area");
    room.floorY = r.Number(o, e, "floor", false, 0);
    // Only x and z of the corners are used; the vertical extent comes from "floor" and "height",
    // though Vector still asks for three numbers.
    const engine::Vec3 min = r.Vector(o, e, "min"), max = r.Vector(o, e, "max");
    room.minX = min.x;
    room.minZ = min.z;
    room.maxX = max.x;
    room.maxZ = max.z;
    // Equal bounds fail too: min x 2 with max x 2 would be a room without width. A missing corner
    // reads as the origin and can end up here as well.
    if (max.x <= min.x || max.z <= min.z) r.Error(e, "\"max\" must lie beyond \"min\" in x and z");
    room.height = r.Number(o, e, "height", false, room.height);
    room.ceiling = r.Flag(o, e, "ceiling", true);
    room.wallColor = r.Colour(o, e, "wall", room.wallColor);
    room.floorColor = r.Colour(o, e, "floorColor", room.floorColor);
    h.rooms.push_back(room);
  });
  // Searches the rooms stored so far, so it is usable only after the rooms list has been read. An
  // empty name passes where the outside is allowed.
  auto roomRef = [&](const std::string& e, const std::string& name, bool outsideAllowed) {
    if (name.empty() && outsideAllowed) return;
    if (!h.FindRoom(name)) r.Error(e, "no room \"" + name + "\"");
  };
  // Takes the array by reference, which fixes its length at 2 and fills the caller's door or
  // opening directly. After a malformed list both names stay empty.
  auto twoRooms = [&](const json& o, const std::string& e, std::string (&rooms)[2], bool outsideAllowed) {
    const json* list = r.List(o, e, "rooms", true);
    if (!list) return;
    if (list->size() != 2 || !(*list)[0].is_string() || !(*list)[1].is_string()) {
      r.Error(e, "\"rooms\" must name two rooms (\"\" for the outside)");
      return;
    }
    for (int i = 0; i < 2; ++i) {
      rooms[i] = (*list)[static_cast<std::size_t>(i)].get<std::string>();
      roomRef(e + ": rooms[" + std::to_string(i) + "]", rooms[i], outsideAllowed);
    }
  };
  Each(r, root, "doors", true, [&](const json& o, const std::string& e) {
    Door d;
    d.name = r.Text(o, e, "name");
    d.prefab = r.Text(o, e, "prefab");
    if (d.prefab != "door" && d.prefab != "exit_door") r.Error(e, "prefab \"" + d.prefab + "\" is not a door (door, exit_door)");
    twoRooms(o, e, d.rooms, true);
    d.at = r.Place(o, e);
    d.width = r.Number(o, e, "width", false, d.width);
    d.height = r.Number(o, e, "height", false, d.height);
    // The default follows the prefab, which must therefore be read first: an exit_door needs keys
    // unless the file says otherwise, a plain door does not.
    d.needKey = r.Flag(o, e, "needKey", d.prefab == "exit_door");
    d.bathroom = r.Flag(o, e, "bathroom", false);
    h.doors.push_back(d);
  });
  Each(r, root, "openings", false, [&](const json& o, const std::string& e) {
    Opening g;
    // Unlike a door, an opening may not lead outside, so an empty name is looked up like any
    // other.
    twoRooms(o, e, g.rooms, false);
    g.at = r.Place(o, e);
    g.width = r.Number(o, e, "width", false, g.width);
    g.height = r.Number(o, e, "height", false, g.height);
    h.openings.push_back(g);
  });
  Each(r, root, "furniture", true, [&](const json& o, const std::string& e) {
    Furniture f;
    f.name = r.Text(o, e, "name");
    f.prefab = r.Text(o, e, "prefab");
    if (!IsKnownFurniturePrefab(f.prefab)) r.Error(e, "no prefab \"" + f.prefab + "\"");
    f.room = r.Text(o, e, "room");
    roomRef(e + ": room", f.room, false);
    f.at = r.Place(o, e);
    // The file must give a count only for a chest or a sofa; SlotCount works out the other hiding
    // places without this field.
    f.slots = r.Integer(o, e, "slots", f.prefab == "chest" || f.prefab == "sofa", 0);
    if ((f.prefab == "chest" || f.prefab == "sofa") && f.slots < 1) r.Error(e, "\"slots\" must be 1 or more");
    f.needKey = r.Flag(o, e, "needKey", false);
    // The accepted parts make up a mixed_cabinet's slot count, so a refused part can also fail a
    // key later: from drawer, lid, door two parts remain, and slot 2 is then out of range.
    if (const json* parts = r.List(o, e, "parts", f.prefab == "mixed_cabinet"))
      for (std::size_t i = 0; i < parts->size(); ++i) {
        const json& p = (*parts)[i];
        if (!p.is_string() || (p.get<std::string>() != "drawer" && p.get<std::string>() != "door")) {
          r.Error(e + ": parts[" + std::to_string(i) + "]", "must be \"drawer\" or \"door\"");
          continue;
        }
        f.parts.push_back(p.get<std::string>());
      }
    // Must come before the push_back, or the piece would find itself. Names have to be unique
    // because keys refer to furniture by name and the lookup answers the first match.
    if (h.FindFurniture(f.name)) r.Error(e, "a second piece named \"" + f.name + "\"");
    h.furniture.push_back(f);
  });
  Each(r, root, "keys", true, [&](const json& o, const std::string& e) {
    KeySpot k;
    k.name = r.Text(o, e, "name");
    k.level = r.Integer(o, e, "level");
    k.hideIn = r.Text(o, e, "in", false, "");
    // The presence test leaves position empty when "pos" is absent; Vector alone would answer the
    // origin, which is also a valid place for a key.
    if (o.contains("pos")) k.position = r.Vector(o, e, "pos");
    // Exactly one of the two must be given. With both, each side of the comparison is false; with
    // neither, each is true; either way they are equal and the entry is reported.
    if (k.hideIn.empty() == !k.position) r.Error(e, "needs either \"in\" (a hiding place) or \"pos\" (in plain sight)");
    k.slot = r.Integer(o, e, "slot", false, 0);
    if (!k.hideIn.empty()) {
      // The order of the tests matters: null is ruled out before f is read, and a prefab that
      // hides nothing gets its own message before its slot count of 0 would reject the slot.
      const Furniture* f = h.FindFurniture(k.hideIn);
      if (!f) {
        r.Error(e, "no furniture \"" + k.hideIn + "\"");
      } else if (!IsHidingPlace(f->prefab)) {
        r.Error(e, "\"" + k.hideIn + "\" (" + f->prefab + ") hides nothing");
      } else if (k.slot < 0 || k.slot >= SlotCount(*f)) {
        // Slots count from 0: a chest with 3 drawers takes slots 0 to 2, and slot 3 is reported.
        r.Error(e, "slot " + std::to_string(k.slot) + " is not one of the " + std::to_string(SlotCount(*f)) +
                       " of \"" + k.hideIn + "\"");
      }
    }
    h.keys.push_back(k);
  });
  Each(r, root, "lamps", false, [&](const json& o, const std::string& e) {
    Lamp l;
    l.room = r.Text(o, e, "room");
    roomRef(e + ": room", l.room, false);
    l.position = r.Vector(o, e, "pos");
    l.color = r.Colour(o, e, "color", l.color);
    l.range = r.Number(o, e, "range", false, l.range);
    l.intensity = r.Number(o, e, "intensity", false, l.intensity);
    // A lamp without a range keeps the struct's default of 6 and passes; 0 or a negative value
    // from the file is what fails.
    if (l.range <= 0) r.Error(e, "\"range\" must be above 0");
    h.lamps.push_back(l);
  });
  Each(r, root, "stairs", false, [&](const json& o, const std::string& e) {
    Stairs s;
    s.name = r.Text(o, e, "name");
    s.room = r.Text(o, e, "room");
    roomRef(e + ": room", s.room, false);
    s.at = r.Place(o, e);
    // Required, so the struct's default of 18 is not a fallback: a missing count reads as 0 and
    // also fails the check below.
    s.steps = r.Integer(o, e, "steps");
    s.rise = r.Number(o, e, "rise", false, s.rise);
    s.run = r.Number(o, e, "run", false, s.run);
    s.width = r.Number(o, e, "width", false, s.width);
    if (s.steps < 1 || s.rise <= 0 || s.run <= 0) r.Error(e, "needs steps >= 1 and a rise and run above 0");
    h.stairs.push_back(s);
  });
  // The enemy is a single object rather than a list, so its type is checked here instead of in
  // Each.
  if (const json* enemy = r.Field(root, "house", "enemy", true)) {
    if (!enemy->is_object()) {
      r.Error("enemy", "must be an object");
    } else {
      h.enemy.at = r.Place(*enemy, "enemy");
      // Radius and angle must be in the file despite their defaults in EnemyPost; only the eye
      // height falls back to its default.
      h.enemy.viewRadius = r.Number(*enemy, "enemy", "viewRadius");
      h.enemy.viewAngle = r.Number(*enemy, "enemy", "viewAngle");
      h.enemy.eyeHeight = r.Number(*enemy, "enemy", "eyeHeight", false, h.enemy.eyeHeight);
    }
  }
  Each(r, root, "levels", true, [&](const json& o, const std::string& e) {
    Level l;
    if (const json* start = r.Field(o, e, "start", true)) {
      if (start->is_object()) l.start = r.Place(*start, e + ".start");
      else r.Error(e, "\"start\" must be an object");
    }
    l.neededKeys = r.Integer(o, e, "neededKeys");
    l.timeOut = r.Integer(o, e, "timeOut");
    // A missing time-out reads as 0 and is reported here too.
    if (l.timeOut <= 0) r.Error(e, "\"timeOut\" must be above 0 s");
    if (const json* exits = r.List(o, e, "exits", true))
      for (std::size_t i = 0; i < exits->size(); ++i) {
        const json& x = (*exits)[i];
        const std::string xe = e + ": exits[" + std::to_string(i) + "]";
        if (!x.is_string()) {
          r.Error(xe, "must name a door");
        } else if (!h.FindDoor(x.get<std::string>())) {
          r.Error(xe, "no door \"" + x.get<std::string>() + "\"");
        } else {
          // Stored only after the door was found, so each name in l.exits can be resolved with
          // FindDoor.
          l.exits.push_back(x.get<std::string>());
        }
      }
    // Absence is no error: l.cutscene then stays empty, which marks a level without one.
    if (const json* c = r.Field(o, e, "cutscene", false)) {
      if (c->is_object()) l.cutscene = ReadCutScene(r, *c, e + ".cutscene");
      else r.Error(e, "\"cutscene\" must be an object");
    }
    h.levels.push_back(l);
  });
  // Also covers a list whose entries were all refused; a missing list gets this message on top of
  // its own.
  if (h.levels.empty()) r.Error("levels", "the house needs at least one level");
}

}  // namespace

// Exact, case-sensitive match against the table.
bool IsKnownFurniturePrefab(std::string_view prefab) {
  for (std::string_view p : kFurniturePrefabs)
    if (p == prefab) return true;
  return false;
}

LoadResult ParseHouse(std::string_view text, const std::string& file) {
  LoadResult result;
  // The reader appends straight to result.errors, so result must stay in place while r is in use.
  Reader r(file, result.errors);
  // The final false turns parse exceptions off; faulty text gives a discarded value instead,
  // tested next. The nullptr means no parser callback.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    r.Error("house", "not valid JSON");
    return result;
  }
  if (!root.is_object()) {
    r.Error("house", "must be a JSON object");
    return result;
  }
  HouseData h;
  h.file = file;
  try {
    // An exception ends the walk at once, so entries after the one that threw go unchecked until
    // it is corrected.
    ReadAll(r, root, h);
  } catch (const json::exception& ex) {
    // A number out of range for its type, and the like.
    r.Error("house", ex.what());
  }
  // Tested after the catch, since that can add a message too.
  if (result.errors.empty()) result.house = std::move(h);
  return result;
}

LoadResult LoadHouseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LoadResult result;
    // An unreadable file is reported the same way as faulty text, so callers have one kind of
    // failure to handle.
    result.errors.push_back(path + ": cannot be read");
    return result;
  }
  std::ostringstream text;
  // An empty file leaves the string empty, and ParseHouse then reports it as not valid JSON.
  text << in.rdbuf();
  return ParseHouse(text.str(), path);
}

std::string ShippedHousePath() { return engine::FindAsset("house/house.json"); }

}  // namespace house
