#pragma once
// A door-way trigger volume. The player entering it shows the door button (a
// door's volume) or the closet panel (a closet's volume) through the event
// bus, and leaving hides it. The enemy entering a door's volume heading into
// the way opens the door, if it is closed and still, and waits 5 s: the door
// halts the enemy's navigation agent and calls its controller's "Resume" by
// name 5 s later, so the objects need nothing of the enemy layer above them.

#include "engine/core/game_object.h"
#include "game/objects/door_enums.h"

namespace engine {
class Collider;
}

namespace ravo_games {

class Door;

class DoorDetector : public engine::Component {
 public:
  /// Seconds of game time after a contact until EnableTriggers runs.
  static constexpr float kEnableTriggersDelay = 8.5f;
  /// Seconds the enemy waits at a door it opened.
  static constexpr float kEnemyWaitSeconds = 5.0f;

  TriggerDetectorTypes triggerDetectorType = TriggerDetectorTypes::Door;
  /// The volume on the positive side of its door.
  bool IsInside = false;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  /// The door whose way the player entered last through this volume.
  Door* Facing() const { return FacingDoor.Get(); }

  /// Whether an enemy heading `yaw` (degrees, 0..360) into this volume walks into
  /// the door way: strictly 45..135 on the inside volume, 200..315 on the other.
  bool EnemyHeadsThrough(float yaw) const;

 private:
  void HandleTriggers(bool enable);
  void EnableTriggers();
  void PlayerEntered(engine::Collider* other);
  void EnemyEntered(engine::Collider* other);
  /// Switches the way's volumes off for a while, then back on.
  void Rearm();

  engine::WeakRef<Door> FacingDoor;
  engine::WeakRef<Door> thisDoor;
};

}  // namespace ravo_games
