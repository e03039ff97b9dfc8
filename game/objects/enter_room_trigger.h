#pragma once
// A volume inside a room. The player entering the bathroom shuts its door
// behind them (with a creak), and from then on that door needs the level's
// keys: the trigger fires once per scene load.

#include "engine/core/game_object.h"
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
};

}  // namespace ravo_games
