// The game's object prefabs as the house builder calls them: the data's yaw
// is the way a piece's front faces (0: +z), the prefabs' front faces -z at 0.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/core/check.h"
#include "game/objects/door.h"
#include "game/objects/door_nav_block.h"
#include "game/objects/enter_room_trigger.h"
#include "game/objects/mix_closet_handler.h"
#include "game/house/house_hearing.h"
#include "scenes/house_setup.h"
#include "scenes/prefabs/box_prefab.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/closet_prefab.h"
#include "scenes/prefabs/door_prefab.h"
#include "scenes/prefabs/exit_door_prefab.h"
#include "scenes/prefabs/key_prefab.h"
#include "scenes/prefabs/mixed_cabinet_prefab.h"
#include "scenes/prefabs/sofa_prefab.h"

namespace scenes {

namespace {

using engine::Vec3;

Placement FrontFacing(const house::Placement& at) { return {at.position, at.yaw + 180.0f}; }

engine::Transform* Child(engine::GameObject* root, const std::string& name) {
  engine::Transform* t = root->transform()->Find(name);
  return t ? t : root->transform();
}

// The house's cabinets hold drawers only: their cupboard door would open only
// with exactly the level's keys, so a key behind it would be one too many. The
// door stays as a plain front; only the drawers are parts.
void DrawersOnly(engine::GameObject* cabinet) {
  auto* handler = cabinet->GetComponent<ravo_games::MixClosetHandler>();
  KH_CHECK(handler, "a cabinet prefab carries its MixClosetHandler");
  std::erase_if(handler->Parts, [](const ravo_games::Part& p) { return p.PartType == ravo_games::ItemTag::Door; });
}

// Entering the bathroom, past its door's inner mat, shuts the door behind the
// player and makes it the level's exit.
void BathroomTrigger(const house::HouseData& data, const house::Door& d, engine::GameObject* door) {
  const house::Room* room = data.FindRoom(d.rooms[1]);  // the room behind the door
  if (!room) return;
  const float margin = 1.5f;  // beyond the door-way mat, 1 m inside
  Vec3 min(room->minX, room->floorY, room->minZ), max(room->maxX, room->floorY + 2, room->maxZ);
  if (std::abs(d.at.position.x - room->minX) < 0.3f) min.x += margin;
  if (std::abs(d.at.position.x - room->maxX) < 0.3f) max.x -= margin;
  if (std::abs(d.at.position.z - room->minZ) < 0.3f) min.z += margin;
  if (std::abs(d.at.position.z - room->maxZ) < 0.3f) max.z -= margin;
  auto* trigger = engine::GameObject::Create(d.name + " Room Trigger");
  trigger->transform()->setPosition((min + max) * 0.5f);
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->setSize(max - min);
  box->setIsTrigger(true);
  auto* enter = trigger->AddComponent<ravo_games::EnterRoomTrigger>();
  enter->room = ravo_games::Room::Bathroom;
  if (engine::GameObject* leaf = DoorLeaf(door)) enter->door = leaf->GetComponent<ravo_games::Door>();
}

// An exit knows its level, so a game resumed at a later level finds the
// exits already passed open to the enemy.
void MarkExitLevel(const house::HouseData& data, const house::Door& d, engine::GameObject* door) {
  engine::GameObject* leaf = DoorLeaf(door);
  KH_CHECK(leaf, "a door prefab has its leaf");
  // The door adds its own as it wakes, which may come later (the house is
  // built in one batch): give it one now.
  auto* block = leaf->GetComponent<ravo_games::DoorNavBlock>();
  if (!block) block = leaf->AddComponent<ravo_games::DoorNavBlock>();
  for (std::size_t i = 0; i < data.levels.size(); ++i)
    for (const std::string& exit : data.levels[i].exits)
      if (exit == d.name) block->level = static_cast<std::int32_t>(i);
}

}  // namespace

HousePrefabs GamePrefabs(const house::HouseData& data, bool hiding) {
  HousePrefabs p;
  p.door = [&data](const house::Door& d) {
    const Placement at{d.at.position, d.at.yaw};
    engine::GameObject* door = nullptr;
    if (d.prefab == "exit_door") {
      ExitDoorPrefabSettings s;
      s.wallGapWidth = d.width;
      s.wallGapHeight = d.height;
      door = BuildExitDoor(at, s);
    } else {
      DoorPrefabSettings s;
      s.wallGapWidth = d.width;
      s.wallGapHeight = d.height;
      door = BuildDoor(at, s);
    }
    if (d.bathroom) BathroomTrigger(data, d, door);
    MarkExitLevel(data, d, door);
    return door;
  };
  p.hidingPlace = [hiding](const house::Furniture& f, const std::vector<const house::KeySpot*>& keys) -> engine::GameObject* {
    const Placement at = FrontFacing(f.at);
    if (f.prefab == "chest") {
      ChestPrefabSettings s;
      s.drawers = std::clamp(f.slots, 1, 6);
      auto* chest = BuildChest(at, s);
      for (const auto* k : keys)
        if (auto* drawer = ChestDrawer(chest, k->slot)) BuildKey({Vec3(0.1f, 0.03f, 0), 20}, {drawer->transform()});
      return chest;
    }
    if (f.prefab == "closet") {
      ClosetPrefabSettings s;
      Placement where = at;
      if (hiding && f.hidingPlace) {
        // Deep enough to walk into (0.95 m: the body's 0.5 m and the 0.35 m
        // short of what is ahead at which walking stops): the back stays
        // against the wall, the front comes out into the room.
        static_assert(ClosetPrefabSettings{}.width == house::kClosetWidth);
        s.roomInside = true;
        s.depth += house::kWalkInClosetOut;
        const float yaw = where.yaw * 0.017453292f;
        where.position -= Vec3(std::sin(yaw), 0, std::cos(yaw)) * house::kWalkInClosetOut;
      }
      auto* closet = BuildCloset(where, s);
      for (std::size_t i = 0; i < keys.size(); ++i)
        BuildKey({Vec3(0.15f * static_cast<float>(i), 0.005f, 0), 70}, {Child(closet, "Inside")});
      return closet;
    }
    if (f.prefab == "mixed_cabinet") {
      MixedCabinetPrefabSettings s;
      s.drawers = std::clamp(static_cast<int>(f.parts.size()), 1, 4);
      auto* cabinet = BuildMixedCabinet(at, s);
      DrawersOnly(cabinet);
      for (const auto* k : keys)
        BuildKey({Vec3(0.05f, 0.03f, 0), 20}, {Child(cabinet, "CabinetDrawer" + std::to_string(k->slot))});
      return cabinet;
    }
    if (f.prefab == "sofa") {
      SofaPrefabSettings s;
      s.pillows = std::clamp(f.slots, 1, 4);
      auto* sofa = BuildSofa(at, s);
      for (const auto* k : keys) BuildKey({UnderPillow(s, k->slot) + Vec3(0, 0.005f, 0), -30}, {sofa->transform()});
      return sofa;
    }
    if (f.prefab == "box") {
      auto* box = BuildBox(at);
      for (const auto* k : keys) {
        (void)k;
        BuildKey({Vec3(0, 0.005f, 0), 70}, {Child(box, "Inside")});
      }
      return box;
    }
    return nullptr;
  };
  p.key = [](const house::KeySpot& k) { return BuildKey({*k.position, 30}); };
  return p;
}

}  // namespace scenes
