#pragma once
// The tap dispatcher, one per scene. Each frame in which the primary pointer
// goes down, a ray from the main camera through the pointer picks the nearest
// collider, and its tag decides, in this order: "Key" (collected), "Drawer"
// (reported for the chests), "Door" and "Door_Handle" (opened or closed),
// "Case" (a lid), "Pillow" (a sofa pillow). Any other tag does nothing.
//
// A tap on an on-screen button also reaches the object behind it, but while a
// panel stands over play (pause, settings, game over, the end) the panel takes
// every tap: nothing in the house behind it is touched. A tap never passes
// the level: a closed door that needs the keys opens with exactly the level's
// keys and stores nothing (the exit door's button does the passage).
//
// It stands beside the level manager, over the objects it hands taps to:
// whether the keys are held is the level's one question, HasNeededKeys.

#include "engine/core/game_object.h"
#include "game/level/inventory.h"

namespace engine {
class Collider;
}

namespace ravo_games {

class KeyDetector : public engine::Component {
 public:
  /// The player's inventory, whose key counter the keys raise (editor setting).
  engine::WeakRef<Inventory> inventory;

  /// Clears the key counter: each scene load starts counting from 0.
  void Awake() override;
  void Update() override;

  /// No effect (kept for scene bindings).
  void Collect() {}

  /// Dispatches a tap on `target` as a tap at the pointer would (for scripted input and tests).
  void Dispatch(engine::Collider* target);

 private:
  void CollectKey(engine::Collider* target);
  void HitDrawer(engine::Collider* target);
  void HitDoorBody(engine::Collider* target);
  void HitDoorHandle(engine::Collider* target);
  void HitCase(engine::Collider* target);
  void HitPillow(engine::Collider* target);
};

}  // namespace ravo_games
