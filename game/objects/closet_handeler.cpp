/*
 * Turns two plain leaf transforms into working doors when the closet awakes. It hangs a trigger
 * volume with a closet detector under itself, then adds a Door to each leaf present, numbered like
 * the buttons of the closet panel.
 */
#include "game/objects/closet_handeler.h"

#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "game/objects/door.h"
#include "game/objects/door_detector.h"

namespace ravo_games {

void ClosetHandeler::Awake() {
  CreateDoorTrigger(0);
  DoorsInitilizer();
}

void ClosetHandeler::CreateDoorTrigger(float /*z*/) {
  auto* volume = engine::GameObject::Create("DoorTrigger");
  volume->transform()->SetParent(transform(), false);
  volume->transform()->setLocalPosition(engine::Vec3(0, 0, 0));
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->setSize(kTriggerSize);
  box->setIsTrigger(true);
  volume->AddComponent<DoorDetector>()->triggerDetectorType = TriggerDetectorTypes::Closet;
}

void ClosetHandeler::DoorsInitilizer() {
  // Each leaf sets itself up as it is added, so its settings go in through the batch.
  auto add = [](engine::Transform* leaf, std::int32_t index, DoorDir dir) {
    engine::Construction batch;
    auto* door = leaf->gameObject()->AddComponent<Door>();
    // Door::Awake reads this: left true, it would give the leaf a DoorNavBlock and, without
    // UseRaycast, two door way volumes of its own.
    door->IsSingle = false;
    door->index = index;
    door->doorDir = dir;
  };
  if (RDoor) add(RDoor.Get(), 1, RDoorDir);
  if (LDoor) add(LDoor.Get(), 0, LDoorDir);
}

}  // namespace ravo_games
