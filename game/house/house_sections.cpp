// Reads the house file's sections into the house data, by their tables
// (house_fields.h) and the cross-references no single row can check.

#include "game/house/house_sections.h"

#include <set>

#include "game/house/house_load.h"

namespace house {

namespace {

using nlohmann::json;

// Builds the path that messages show, with indices counted from 0. An unnamed second level is
// levels[1], and the third camera key of its cutscene is levels[1].cutscene.camera[2]. The top
// level's own name is left out of the path.
std::string EntryName(const std::string& parent, std::string_view list, std::size_t i, const json& item) {
  std::string entry = (parent == kTop ? "" : parent + ".") + std::string(list) + "[" + std::to_string(i) + "]";
  if (item.is_object()) {
    // The name is taken from the raw JSON, before the fields are read, so that errors in those
    // very fields can already show it.
    auto it = item.find("name");
    if (it != item.end() && it->is_string()) entry += " " + Quoted(it->get<std::string>());
  }
  return entry;
}

// Reads each object of the list `s.key` of `parent` by the section's rows,
// then hands it to `step(item, object, entry)` for what no row says.
template <class T, class Step>
void ReadList(Reader& r, const json& parent, const std::string& parentEntry, const Section<T>& s, Need need, Step step) {
  // List has reported whatever is wrong when it gives null. A list above the maximum is refused
  // whole rather than cut short.
  const json* list = r.List(parent, parentEntry, s.key, need, s.maxCount);
  if (!list) return;
  // The set lives for one call, so names must differ within one list only; lists under different
  // parents do not clash.
  std::set<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& o = (*list)[i];
    const std::string entry = EntryName(parentEntry, s.key, i, o);
    if (!o.is_object()) {
      r.Error(entry, "must be an object");
      // Only this entry is dropped; the ones after it are still read, and they keep their own
      // index in the messages.
      continue;
    }
    // A fresh item for each entry matters because ReadFields leaves absent optional fields
    // untouched: a reused item would carry over values from the entry before.
    T item{};
    ReadFields(r, o, entry, s.fields, item);
    // The insert stands last, so a name is recorded only if the section asks for unique names and
    // the name is a text. A failed insert means the name was there already.
    if (!s.uniqueNoun.empty() && o.contains("name") && o["name"].is_string() && !names.insert(o["name"].get<std::string>()).second)
      r.Error(entry, "a second " + std::string(s.uniqueNoun) + " named " + Quoted(o["name"].get<std::string>()));
    // The step runs even after errors in the item, so it still joins the house and later
    // references to its name do not raise further errors.
    step(item, o, entry);
  }
}

// Reads the object `s.key` of `parent` into `into`; false when it is absent or no object.
template <class T>
bool ReadObject(Reader& r, const json& parent, const std::string& parentEntry, const Section<T>& s, Need need, T& into) {
  const json* o = r.Field(parent, parentEntry, s.key, need);
  if (!o) return false;
  const std::string entry = (parentEntry == kTop ? "" : parentEntry + ".") + std::string(s.key);
  if (!o->is_object()) {
    r.Error(entry, "must be an object");
    return false;
  }
  // Values already in the target serve as defaults, so an object that names one field changes only
  // that one.
  ReadFields(r, *o, entry, s.fields, into);
  return true;
}

// Appends each finished entry to the house and looks names up in that same house, so a reference
// resolves only against sections read earlier. The doors, for example, need the rooms, and the
// keys need the furniture.
class HouseReader {
 public:
  HouseReader(Reader& r, const json& root, HouseData& h) : r_(r), root_(root), h_(h) {}

  void ReadLook() { ReadObject(r_, root_, kTop, Fields().look, Need::kOptional, h_); }

  void ReadRooms() {
    ReadList(r_, root_, kTop, Fields().rooms, Need::kRequired, [&](RoomEntry& room, const json&, const std::string& e) {
      // The file gives two corners, and the house keeps four separate bounds, which must be filled
      // before the room is stored.
      room.minX = room.min.x;
      room.minZ = room.min.z;
      room.maxX = room.max.x;
      room.maxZ = room.max.z;
      // Equal bounds are refused as well, since such a room would have no floor; y plays no part.
      if (room.max.x <= room.min.x || room.max.z <= room.min.z) r_.Error(e, "\"max\" must lie beyond \"min\" in x and z");
      h_.rooms.push_back(room);
    });
  }

  void ReadDoors() {
    ReadList(r_, root_, kTop, Fields().doors, Need::kRequired, [&](Door& d, const json& o, const std::string& e) {
      if (d.prefab != "door" && d.prefab != "exit_door")
        r_.Error(e, "prefab " + Quoted(d.prefab) + " is not a door (door, exit_door)");
      // Asks the raw JSON whether the field was given, since the item alone cannot tell a written
      // false from the default. An exit_door without it needs a key; one with needKey false does
      // not.
      if (!o.contains("needKey")) d.needKey = d.prefab == "exit_door";
      TwoRooms(o, e, d.rooms, true);
      h_.doors.push_back(d);
    });
  }

  void ReadOpenings() {
    ReadList(r_, root_, kTop, Fields().openings, Need::kOptional, [&](Opening& g, const json& o, const std::string& e) {
      // An opening may not name the outside, unlike a door, which passes true here.
      TwoRooms(o, e, g.rooms, false);
      h_.openings.push_back(g);
    });
  }

  void ReadFurniture() {
    ReadList(r_, root_, kTop, Fields().furniture, Need::kRequired, [&](Furniture& f, const json& o, const std::string& e) {
      if (!IsKnownFurniturePrefab(f.prefab)) r_.Error(e, "no prefab " + Quoted(f.prefab));
      RoomRef(e + ": room", f.room, false);
      if ((f.prefab == "chest" || f.prefab == "sofa") && f.slots < 1) r_.Error(e, "\"slots\" must be 1 or more");
      // Parts are demanded of a mixed cabinet alone, but a list given for another prefab is still
      // read and checked.
      if (const json* parts = r_.List(o, e, "parts", f.prefab == "mixed_cabinet" ? Need::kRequired : Need::kOptional, kMaxParts))
        for (std::size_t i = 0; i < parts->size(); ++i) {
          const json& p = (*parts)[i];
          if (!p.is_string() || (p.get<std::string>() != "drawer" && p.get<std::string>() != "door")) {
            r_.Error(e + ": parts[" + std::to_string(i) + "]", "must be \"drawer\" or \"door\"");
            continue;
          }
          f.parts.push_back(p.get<std::string>());
        }
      h_.furniture.push_back(f);
    });
  }

  void ReadKeys() {
    ReadList(r_, root_, kTop, Fields().keys, Need::kRequired, [&](KeySpot& k, const json& o, const std::string& e) {
      // The two tests are equal in exactly the wrong cases: with neither "in" nor "pos" both are
      // true, and with both given both are false. One of the two alone makes them differ.
      if (k.hideIn.empty() == !o.contains("pos")) r_.Error(e, "needs either \"in\" (a hiding place) or \"pos\" (in plain sight)");
      if (!k.hideIn.empty()) {
        // Searches the furniture stored so far, which is why ReadFurniture has to run before the
        // keys.
        const Furniture* f = h_.FindFurniture(k.hideIn);
        if (!f) {
          r_.Error(e, "no furniture " + Quoted(k.hideIn));
        } else if (!IsHidingPlace(f->prefab)) {
          // Slots count from 0, so the test after this one lets a piece with 3 slots take numbers
          // up to 2.
          r_.Error(e, Quoted(k.hideIn) + " (" + f->prefab + ") hides nothing");
        } else if (k.slot >= SlotCount(*f)) {
          r_.Error(e, "slot " + std::to_string(k.slot) + " is not one of the " + std::to_string(SlotCount(*f)) + " of " +
                          Quoted(k.hideIn));
        }
      }
      h_.keys.push_back(k);
    });
  }

  void ReadLamps() {
    ReadList(r_, root_, kTop, Fields().lamps, Need::kOptional, [&](Lamp& l, const json&, const std::string& e) {
      RoomRef(e + ": room", l.room, false);
      h_.lamps.push_back(l);
    });
  }

  void ReadStairs() {
    // The limit holds for all flights together, which no row can check, so the lambda adds them up
    // and one test follows the list.
    int steps = 0;
    ReadList(r_, root_, kTop, Fields().stairs, Need::kOptional, [&](Stairs& s, const json&, const std::string& e) {
      RoomRef(e + ": room", s.room, false);
      steps += s.steps;
      h_.stairs.push_back(s);
    });
    if (steps > kMaxStepsInAll)
      r_.Error("stairs", "the flights hold " + std::to_string(steps) + " steps in all; at most " + std::to_string(kMaxStepsInAll));
  }

  void ReadEnemy() { ReadObject(r_, root_, kTop, Fields().enemy, Need::kRequired, h_.enemy); }

  void ReadHard() { ReadObject(r_, root_, kTop, Fields().hard, Need::kOptional, h_.hard); }

  void ReadLevels() {
    ReadList(r_, root_, kTop, Fields().levels, Need::kRequired, [&](Level& l, const json& o, const std::string& e) {
      ReadObject(r_, o, e, Fields().start, Need::kRequired, l.start);
      // Exits are looked up among the doors already read. A bad one is reported and left out, and
      // the rest are kept.
      if (const json* exits = r_.List(o, e, "exits", Need::kRequired, kMaxExits))
        for (std::size_t i = 0; i < exits->size(); ++i) {
          const json& x = (*exits)[i];
          const std::string xe = e + ": exits[" + std::to_string(i) + "]";
          if (!x.is_string()) {
            r_.Error(xe, "must name a door");
          } else if (!h_.FindDoor(x.get<std::string>())) {
            r_.Error(xe, "no door " + Quoted(x.get<std::string>()));
          } else {
            l.exits.push_back(x.get<std::string>());
          }
        }
      CutScene c;
      // A level without a cutscene keeps the optional empty, which CheckHouseRules reports later.
      // The text key here must stay the same as the section's key: ReadObject returning true is
      // what shows that the entry exists, and a const lookup of a missing key is undefined.
      if (ReadObject(r_, o, e, Fields().cutscene, Need::kOptional, c)) l.cutscene = ReadCutScene(o["cutscene"], e + ".cutscene", c);
      h_.levels.push_back(l);
    });
    // An empty list passes as a list, so this case needs a test of its own.
    if (h_.levels.empty()) r_.Error("levels", "the house needs at least one level");
  }

 private:
  // Takes the cutscene with its plain fields already read, as a copy, and adds the three lists to
  // it. All three are optional and stay empty when absent.
  CutScene ReadCutScene(const json& o, const std::string& e, CutScene c) {
    const HouseFields& f = Fields();
    ReadList(r_, o, e, f.camera, Need::kOptional, [&](CutSceneKey& k, const json&, const std::string&) { c.camera.push_back(k); });
    ReadList(r_, o, e, f.markers, Need::kOptional, [&](CutSceneMarker& m, const json&, const std::string&) { c.markers.push_back(m); });
    ReadList(r_, o, e, f.shows, Need::kOptional, [&](CutScene::Show& s, const json&, const std::string&) { c.shows.push_back(s); });
    return c;
  }

  void RoomRef(const std::string& e, const std::string& name, bool outsideAllowed) {
    if (name.empty() && outsideAllowed) return;
    if (!h_.FindRoom(name)) r_.Error(e, "no room " + Quoted(name));
  }

  void TwoRooms(const json& o, const std::string& e, std::string (&rooms)[2], bool outsideAllowed) {
    // List refuses more than two entries itself, so the size test below catches lists that are too
    // short.
    const json* list = r_.List(o, e, "rooms", Need::kRequired, 2);
    if (!list) return;
    if (list->size() != 2 || !(*list)[0].is_string() || !(*list)[1].is_string()) {
      r_.Error(e, "\"rooms\" must name two rooms (\"\" for the outside)");
      return;
    }
    for (std::size_t i = 0; i < 2; ++i) {
      // The name is stored before it is checked, so an unknown one is reported and the entry still
      // keeps both names.
      rooms[i] = (*list)[i].get<std::string>();
      RoomRef(e + ": rooms[" + std::to_string(i) + "]", rooms[i], outsideAllowed);
    }
  }

  Reader& r_;
  const json& root_;
  HouseData& h_;
};

}  // namespace

// The sections in the order their names are referred to: rooms before what stands in them.
void ReadAll(Reader& r, const json& root, HouseData& h) {
  HouseReader read(r, root, h);
  read.ReadLook();
  read.ReadRooms();
  read.ReadDoors();
  read.ReadOpenings();
  read.ReadFurniture();
  read.ReadKeys();
  read.ReadLamps();
  read.ReadStairs();
  read.ReadEnemy();
  read.ReadHard();
  read.ReadLevels();
}

}  // namespace house
