#pragma once
// A two-door closet. At set-up it lays one flat volume (2 × 0.1 × 3.5) at its
// origin, whose detector shows the closet panel while the player stands in it,
// and makes its two leaves Doors: the right leaf is button 1, the left leaf
// button 0. Leaves are not tapped and do not flash.

#include "engine/core/game_object.h"
#include "game/objects/door_enums.h"

namespace ravo_games {

class ClosetHandeler : public engine::Component {
 public:
  /// Size of the closet's volume (width, height, depth), local units.
  static constexpr engine::Vec3 kTriggerSize{2.0f, 0.1f, 3.5f};

  bool IsClosed = true;  ///< not read
  engine::WeakRef<engine::Transform> LDoor;  ///< left leaf (may be absent)
  DoorDir LDoorDir = DoorDir::Right;
  engine::WeakRef<engine::Transform> RDoor;  ///< right leaf (may be absent)
  DoorDir RDoorDir = DoorDir::Right;

  void Awake() override;

  /// Builds the closet's volume at its origin; `z` has no effect.
  void CreateDoorTrigger(float z);

 private:
  void DoorsInitilizer();
};

}  // namespace ravo_games
