#pragma once
// The game's event bus: eleven events, each an ordered list of listeners.
// Publishers raise through the On... operations; a raise without listeners
// does nothing. Listeners subscribe when they first become active and live as
// long as the scene, like the bus itself.

#include <cstdint>

#include "engine/core/delegate.h"
#include "engine/core/math.h"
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
  /// A noise made at a place (world position), heard within a radius in metres.
  /// Only the Hard difficulty's sources raise it, and only its enemy listens.
  engine::Delegate<engine::Vec3, float> onNoise;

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
  void OnNoise(engine::Vec3 at, float radius) { onNoise.Invoke(at, radius); }
};

}  // namespace ravo_games
