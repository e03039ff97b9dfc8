/*
 * Walks the doors and furniture of a finished house and hangs noise sources on their moving parts,
 * then makes the player's running heard. It finds the pieces through the name maps BuildHouse
 * fills, so the house must be built first. Parts that cannot be found are passed over in silence.
 */
#include "scenes/hard_mode.h"

#include <string>

#include "game/house/house_hearing.h"
#include "game/objects/hiding_place.h"
#include "game/objects/noise_source.h"
#include "game/player/run_noise.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/door_prefab.h"

namespace scenes {

namespace {

// Accepts null, so callers can pass a lookup's result straight in.
void Noisy(engine::GameObject* part, float radius) {
  if (part) part->AddComponent<ravo_games::NoiseSource>()->radius = radius;
}

engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
  engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void AddHardMode(const house::HouseData& data, const BuiltHouse& built, engine::GameObject& player) {
  const house::HardMode& hard = data.hard;
  for (const auto& [name, root] : built.doors) Noisy(DoorLeaf(root), hard.doorNoise);
  for (const house::Furniture& f : data.furniture) {
    auto it = built.furniture.find(f.name);
    engine::GameObject* root = it == built.furniture.end() ? nullptr : it->second;
    if (!root) continue;
    if (f.prefab == "closet") {
      Noisy(Child(root, "LeftLeaf"), hard.closetNoise);
      Noisy(Child(root, "RightLeaf"), hard.closetNoise);
      if (auto* hiding = root->GetComponent<ravo_games::HidingPlace>()) hiding->player = player.transform();
    } else if (f.prefab == "chest") {
      for (int i = 0; i < f.slots; ++i) Noisy(ChestDrawer(root, i), hard.drawerNoise);
    } else if (f.prefab == "mixed_cabinet") {
      // GamePrefabs asks for four drawers at most, so a fifth part looks up "CabinetDrawer4"; a
      // name not found gives null, which Noisy skips.
      for (std::size_t i = 0; i < f.parts.size(); ++i) Noisy(Child(root, "CabinetDrawer" + std::to_string(i)), hard.drawerNoise);
    } else if (f.prefab == "box") {
      Noisy(Child(root, "Lid"), hard.lidNoise);
    }
  }
  player.AddComponent<ravo_games::RunNoise>()->radius = hard.runNoise;
}

}  // namespace scenes
