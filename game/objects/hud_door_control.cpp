/*
 * Connects the interface's door buttons to the real doors by forwarding each DoorControl call to a
 * Door or to a closet's two leaves. It keeps no state of its own, so one constant instance serves
 * every door.
 */
#include "game/objects/hud_door_control.h"

#include "game/level/door_control.h"
#include "game/objects/closet_handeler.h"
#include "game/objects/door.h"

namespace ravo_games {

namespace {

// Null for a missing leaf as well as for a leaf without a Door.
Door* DoorOn(const engine::WeakRef<engine::Transform>& leaf) { return leaf ? leaf->GetComponent<Door>() : nullptr; }

class HudDoorControl final : public DoorControl {
 public:
  engine::WeakRef<Door> Track(Door* door) const override { return door; }
  bool IsClosed(const Door& door) const override { return door.IsClosed; }
  bool CanClick(const Door& door) const override { return door.CanClick; }
  bool NeedKey(const Door& door) const override { return door.NeedKey; }
  void Open(Door& door) const override { door.Open(); }
  void Close(Door& door) const override { door.Close(); }
  engine::Routine Shake(Door& door) const override { return door.Shake(); }
  Door* RightDoor(const ClosetHandeler& closet) const override { return DoorOn(closet.RDoor); }
  Door* LeftDoor(const ClosetHandeler& closet) const override { return DoorOn(closet.LDoor); }
};

}  // namespace

void InstallHudDoorControl() {
  // Static, so the installed pointer stays valid after the return and repeated calls install the
  // same object.
  static const HudDoorControl control;
  InstallDoorControl(&control);
}

}  // namespace ravo_games
