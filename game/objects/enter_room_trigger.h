#pragma once
// A volume inside a room. The player entering the bathroom shuts its door
// behind them (with a creak), and from then on that door needs the level's
// keys: the trigger fires once per scene load. A door still swinging when the
// player comes in finishes its swing first: a door never turns two swings at
// once, and a shut one is never turned on past shut.

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/objects/door_enums.h"

namespace engine {
class Collider;
}

namespace ravo_games {

class Door;

class EnterRoomTrigger : public engine::Component {
 public:
  Room room = Room::Bathroom;  ///< editor setting
  engine::WeakRef<Door> door;  ///< the room's door (editor setting)

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  /// Waits out a swing in progress, then closes the door if it stands open.
  engine::Routine ShutBehind();
};

}  // namespace ravo_games
