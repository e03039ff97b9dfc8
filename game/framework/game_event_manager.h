#pragma once
// The game's event bus: ten events, each an ordered list of listeners.
// Publishers raise through the On... operations; a raise without listeners
// does nothing. Listeners subscribe when they first become active and live as
// long as the scene, like the bus itself.

#include <cstdint>

#include "engine/core/delegate.h"
#include "game/framework/singlton.h"

namespace ravo_games {

class Door;
class Drawer;
class ClosetHandeler;

class GameEventManager : public Singlton<GameEventManager> {
 public:
  engine::Delegate<Door*> onDoorWayTriggerEnter;
  engine::Delegate<> onDoorWayTriggerExit;
  engine::Delegate<> onKeyCollected;
  engine::Delegate<bool> onDoorShake;
  engine::Delegate<Drawer*> onDrawerHit;
  engine::Delegate<ClosetHandeler*> onClosetWayTriggerEnter;
  engine::Delegate<> onClosetWayTriggerExit;
  engine::Delegate<bool, std::int32_t> onClosetBtnClicked;
  engine::Delegate<> onTimeOut;
  engine::Delegate<> onCaugth;

  void OnDoorWayTriggerEnter(Door* door) { onDoorWayTriggerEnter.Invoke(door); }
  void OnDoorWayTriggerExit() { onDoorWayTriggerExit.Invoke(); }
  void OnKeyCollected() { onKeyCollected.Invoke(); }
  void OnDoorShake(bool interactible) { onDoorShake.Invoke(interactible); }
  void OnDrawerHit(Drawer* drawer) { onDrawerHit.Invoke(drawer); }
  void OnClosetWayTriggerEnter(ClosetHandeler* closet) { onClosetWayTriggerEnter.Invoke(closet); }
  void OnClosetWayTriggerExit() { onClosetWayTriggerExit.Invoke(); }
  void OnClosetBtnClicked(bool statue, std::int32_t doorIndex) { onClosetBtnClicked.Invoke(statue, doorIndex); }
  void OnTimeOut() { onTimeOut.Invoke(); }
  void OnCaugth() { onCaugth.Invoke(); }
};

}  // namespace ravo_games
