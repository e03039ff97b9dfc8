/*
 * Tracks the player's step from outside to inside a local-space box once per frame, while the
 * other queries work from the current transforms and door states on each call. Hiding combines the
 * box test with the state of whichever leaves carry a Door.
 */
#include "game/objects/hiding_place.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/objects/door.h"

namespace ravo_games {

void HidingPlace::Update() {
  const bool inside = player && Holds(player->position());
  // Compares with last frame's inside_, so it must run before that is overwritten; otherwise no
  // entry would be stamped.
  if (inside && !inside_) enteredAt_ = engine::Time::time();
  inside_ = inside;
}

bool HidingPlace::Holds(const engine::Vec3& world) const {
  const engine::Vec3 p = transform()->InverseTransformPoint(world);
  return p.x >= insideMin.x && p.x <= insideMax.x && p.y >= insideMin.y && p.y <= insideMax.y &&
         p.z >= insideMin.z && p.z <= insideMax.z;
}

std::vector<Door*> HidingPlace::Leaves() const {
  std::vector<Door*> leaves;
  for (const auto& leaf : {LDoor, RDoor})
    if (leaf)
      if (Door* door = leaf->gameObject()->GetComponent<Door>()) leaves.push_back(door);
  return leaves;
}

bool HidingPlace::Shut() const {
  const std::vector<Door*> leaves = Leaves();
  // Without this, a closet with no doors would pass the loop and count as shut.
  if (leaves.empty()) return false;
  // IsClosed stays true during an opening swing, so CanClick is needed too.
  for (const Door* door : leaves)
    if (!door->IsClosed || !door->CanClick) return false;
  return true;
}

bool HidingPlace::Hides(const engine::Transform* body) const { return body && Holds(body->position()) && Shut(); }

engine::Vec3 HidingPlace::Front(float metres) const { return transform()->TransformPoint(engine::Vec3(0, 0, -metres)); }

engine::Vec3 HidingPlace::Middle() const {
  const engine::Vec3 mid = (insideMin + insideMax) * 0.5f;
  // Height 0 replaces the box's mid-height: z from 0 to 0.6 gives (mid.x, 0, 0.3).
  return transform()->TransformPoint(engine::Vec3(mid.x, 0, mid.z));
}

void HidingPlace::Open() {
  for (Door* door : Leaves())
    if (door->IsClosed && door->CanClick) door->Open();
}

HidingPlace* HidingPlace::Hiding(const std::vector<engine::WeakRef<HidingPlace>>& places,
                                 const engine::Transform* body) {
  for (const auto& place : places)
    if (place && place->Hides(body)) return place.Get();
  return nullptr;
}

}  // namespace ravo_games
