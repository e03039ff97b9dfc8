/*
 * Looks up parts of the house by name or position, and tells which prefabs can hide keys and how
 * many.
 */
#include "game/house/house_data.h"

namespace house {

namespace {
// Linear search; the first entry wins when names repeat. The pointer goes into the vector, so it
// dangles once that vector reallocates.
template <class T>
const T* ByName(const std::vector<T>& list, const std::string& name) {
  for (const T& item : list)
    if (item.name == name) return &item;
  return nullptr;
}
}  // namespace

const Room* HouseData::FindRoom(const std::string& name) const { return ByName(rooms, name); }
const Door* HouseData::FindDoor(const std::string& name) const { return ByName(doors, name); }
const Furniture* HouseData::FindFurniture(const std::string& name) const { return ByName(furniture, name); }

const Room* HouseData::RoomAt(const engine::Vec3& p) const {
  // Contains includes the edges, so a point on a shared wall goes to the room listed first.
  for (const Room& r : rooms)
    if (r.Contains(p)) return &r;
  return nullptr;
}

bool IsHidingPlace(const std::string& prefab) {
  return prefab == "chest" || prefab == "closet" || prefab == "mixed_cabinet" || prefab == "sofa" || prefab == "box";
}

int SlotCount(const Furniture& f) {
  if (f.prefab == "chest" || f.prefab == "sofa") return f.slots;
  if (f.prefab == "closet") return 2;
  if (f.prefab == "mixed_cabinet") return static_cast<int>(f.parts.size());
  if (f.prefab == "box") return 1;
  return 0;
}

}  // namespace house
