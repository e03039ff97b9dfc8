/*
 * Compares the player's position with the room boxes each frame and, when it lies in none, moves
 * the body to a start point, stops its motion and logs the return. LevelManager supplies the
 * player and the start point; without either, the frame passes with no change.
 */
#include "game/level/out_of_house_return.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/level/level_manager.h"

namespace ravo_games {

bool OutOfHouseReturn::Inside(const engine::Vec3& p) const {
  for (const engine::Bounds& b : rooms) {
    const engine::Vec3 lo = b.min(), hi = b.max();
    // Faces count as inside, so two boxes that share a face leave no gap between them.
    if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z) return true;
  }
  return false;
}

std::string OutOfHouseReturn::Line(const engine::Vec3& p, int level) {
  char at[96];
  std::snprintf(at, sizeof at, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return std::string("Player out of the house at ") + at + ": back at the start of level " + std::to_string(level);
}

void OutOfHouseReturn::Update() {
  if (rooms.empty()) return;
  LevelManager* manager = levels.Get();
  // With at least one level in the list, size - 1 below cannot go negative: five levels and a
  // current id of 5 give index 4.
  if (!manager || manager->lvl.empty()) return;
  engine::GameObject* player = manager->Player.Get();
  if (!player) return;
  engine::Transform* body = player->transform();
  const engine::Vec3 at = body->position();
  if (Inside(at)) return;
  // Past the last level (the end panel) the last start point serves.
  const int level = manager->HasCurrentLevel() ? manager->currentLevelId : static_cast<int>(manager->lvl.size()) - 1;
  const engine::Transform* start = manager->lvl[static_cast<std::size_t>(level)].StartPos.Get();
  if (!start) return;
  body->setPosition(start->position());
  body->setRotation(start->rotation());
  // A fall's speed would carry it on from the start point.
  if (auto* rigid = player->GetComponent<engine::Rigidbody>()) {
    rigid->setVelocity(engine::Vec3(0, 0, 0));
    rigid->setAngularVelocity(engine::Vec3(0, 0, 0));
  }
  ++returns_;
  // The position was copied before the move, so the line shows where the player was found.
  engine::Log::Info(Line(at, level));
}

}  // namespace ravo_games
