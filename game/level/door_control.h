#pragma once
// How the interface works the doors and closets it is shown for. Doors and
// closets live in the objects layer, above this one: the interface reaches
// them only through this interface, which the objects layer installs for the
// run as its first door or closet sets up. Without it (a run with no doors)
// the door and closet buttons do nothing.

#include "engine/core/object_life.h"
#include "engine/core/routine.h"

namespace ravo_games {

class Door;
class ClosetHandeler;

class DoorControl {
 public:
  virtual ~DoorControl() = default;

  /// A reference to `door` that reads as null once the door is destroyed.
  virtual engine::WeakRef<Door> Track(Door* door) const = 0;
  virtual bool IsClosed(const Door& door) const = 0;
  /// False while the door swings.
  virtual bool CanClick(const Door& door) const = 0;
  virtual bool NeedKey(const Door& door) const = 0;
  /// Start the door's swing on the door and return at once.
  virtual void Open(Door& door) const = 0;
  virtual void Close(Door& door) const = 0;
  /// The locked-door shake, for the caller to start on its own component.
  virtual engine::Routine Shake(Door& door) const = 0;
  /// The Door on the closet's right or left leaf, or null.
  virtual Door* RightDoor(const ClosetHandeler& closet) const = 0;
  virtual Door* LeftDoor(const ClosetHandeler& closet) const = 0;
};

/// The control installed for the current run, or null.
const DoorControl* CurrentDoorControl();
/// Installs `control` (which outlives the run) for the current run.
void InstallDoorControl(const DoorControl* control);

}  // namespace ravo_games
