#include "scenes/house_solvable.h"

#include <cmath>
#include <ostream>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "game/house/house_rules.h"
#include "game/objects/door_nav_block.h"
#include "scenes/house_setup.h"
#include "scenes/scene_catalog.h"

namespace scenes {

namespace {

using engine::Vec3;

constexpr float kOnMesh = 1.5f;  // how far from a stand point the mesh may lie

Vec3 Facing(float yaw) { return {std::sin(yaw * engine::Deg2Rad), 0, std::cos(yaw * engine::Deg2Rad)}; }

// Where a player stands to take the key: before its hiding place, or a step
// back from it into its room when it lies in plain sight (as the automatic player does).
Vec3 KeyStand(const house::HouseData& h, const house::KeySpot& k) {
  if (k.position) {
    const house::Room* room = h.RoomAt(*k.position);
    if (!room) return *k.position;
    Vec3 away = Vec3((room->minX + room->maxX) / 2, k.position->y, (room->minZ + room->maxZ) / 2) - *k.position;
    away.y = 0;
    const float length = glm::length(away);
    return *k.position + (length > 0.01f ? away / length : Vec3(0, 0, 1)) * 0.9f;
  }
  const house::Furniture* f = h.FindFurniture(k.hideIn);
  if (!f) return Vec3(0, 0, 0);
  const float standOff = f->prefab == "sofa" ? 1.25f : f->prefab == "box" ? 0.5f : 1.0f;
  return f->at.position + Facing(f->at.yaw) * standOff;
}

bool Reachable(const Vec3& from, const Vec3& to) {
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(to, hit, kOnMesh)) return false;
  std::vector<Vec3> corners;
  return engine::NavMesh::CalculatePath(from, hit.position, corners);
}

// The exits of the levels before `level` stand passed; its own and later ones shut.
void OpenExitsBefore(engine::Run& run, int level) {
  for (auto* block : engine::FindObjectsOfType<ravo_games::DoorNavBlock>()) block->currentLevel = level;
  run.Frame(1.0f / 60.0f);  // the blocks decide in their update
}

}  // namespace

std::vector<std::string> UnreachableInHouse(engine::Run& run) {
  std::vector<std::string> out;
  const house::LoadResult& loaded = RunHouse();
  if (!loaded.house) return out;
  const house::HouseData& h = *loaded.house;
  for (std::size_t i = 0; i < h.levels.size(); ++i) {
    const house::Level& l = h.levels[i];
    const std::string entry = h.file + ": levels[" + std::to_string(i) + "]: ";
    OpenExitsBefore(run, static_cast<int>(i));
    engine::NavMeshHit start;
    if (!engine::NavMesh::SamplePosition(l.start.position, start, kOnMesh)) {
      out.push_back(entry + "its start point lies off the navigation mesh");
      continue;
    }
    for (const house::KeySpot& k : h.keys)
      if (k.level == static_cast<int>(i) && !Reachable(start.position, KeyStand(h, k)))
        out.push_back(entry + "key \"" + k.name + "\" cannot be reached from its start");
    for (const std::string& name : l.exits) {
      const house::Door* d = h.FindDoor(name);
      if (!d) continue;
      // Either door-way mat on the level's side will do.
      bool reached = false;
      for (float side : {1.0f, -1.0f}) {
        const Vec3 mat = d->at.position + side * house::kDoorMatDistance * Facing(d->at.yaw);
        const house::Room* room = h.RoomAt(mat);
        if (room && room->area == static_cast<int>(i) && Reachable(start.position, mat)) reached = true;
      }
      if (!reached) out.push_back(entry + "its exit \"" + name + "\" cannot be reached from its start");
    }
  }
  return out;
}

int CheckHouseFile(const std::string& path, std::ostream& out) {
  house::LoadResult loaded = house::LoadHouseFile(path);
  std::vector<std::string> problems = loaded.errors;
  if (loaded.house) {
    problems = house::CheckHouseRules(*loaded.house);
    // The scene the game builds, with nothing of the player's: a run of its own,
    // its preferences in memory, its log kept off the check's output.
    engine::Run run;
    RegisterAll(run);
    SetHousePath(run, path);
    if (run.LoadSceneNow("Game"))
      for (std::string& p : UnreachableInHouse(run)) problems.push_back(std::move(p));
  }
  for (const std::string& p : problems) out << p << "\n";
  if (problems.empty()) out << path << ": no problems found\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace scenes
