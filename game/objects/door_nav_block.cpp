#include "game/objects/door_nav_block.h"

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "game/objects/door.h"

namespace ravo_games {

void DoorNavBlock::Awake() {
  door_ = GetComponent<Door>();
  engine::Vec3 center{0, 0, 0};
  engine::Vec3 size{1, 2, 0};
  if (const auto* box = GetComponent<engine::BoxCollider>()) {
    center = box->center();
    size = box->size();
  }
  // Across the door way the block reaches through the wall and the frame on
  // both sides: the leaf alone is thinner than a cell of the mesh.
  size.z = kDepth;
  auto* obstacle = gameObject()->AddComponent<engine::NavMeshObstacle>();
  obstacle->center = center;
  obstacle->size = size;
  // In force from the first frame on, once the door and the level are set up.
  obstacle->setEnabled(false);
  obstacle_ = obstacle;
}

void DoorNavBlock::Update() {
  engine::NavMeshObstacle* obstacle = obstacle_.Get();
  if (!obstacle) return;
  const bool block = ShouldBlock();
  if (block != obstacle->enabled()) obstacle->setEnabled(block);
}

bool DoorNavBlock::IsBlocking() const {
  const engine::NavMeshObstacle* obstacle = obstacle_.Get();
  return obstacle && obstacle->IsBlocking();
}

bool DoorNavBlock::ShouldBlock() {
  const Door* door = door_.Get();
  if (!door || !door->NeedKey) return false;
  // An exit opens only at its level's passage; its opening swing already
  // clears the way (CanClick drops for the swing, IsClosed flips at its end).
  if (!door->IsClosed || !door->CanClick) passed_ = true;
  if (!passed_ && level >= 0 && currentLevel > level) passed_ = true;
  return !passed_ && door->IsClosed;
}

}  // namespace ravo_games
