#pragma once
// Keeps the hunting enemy out of a door way it may not pass: an exit door
// (NeedKey set) of a level not yet passed closes off the navigation mesh under
// its leaf while it is shut. Ordinary doors (NeedKey clear) never block: the
// enemy walks into their mats and opens them by its heading.
//
// An exit counts as passed from the moment it starts to open (the passage) or
// once the current level it is told (`currentLevel`) is past `level`; a passed exit stays
// open to the enemy for good, shut again or not, so it can follow the player
// back through every area the player has opened. The bathroom door, marked
// NeedKey when the player enters, blocks from then on, as its level's exit.
//
// Added by every free-standing door as it sets up (unless there is one); the
// box is the leaf's box collider, `kDepth` deep across the door way. It
// decides every frame from its first on.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace ravo_games {

class Door;

class DoorNavBlock : public engine::Component {
 public:
  /// Metres of the door way closed off across the leaf (wall, frame and a margin).
  static constexpr float kDepth = 0.8f;

  /// The level whose exit this door is; -1 when not known (then only the
  /// door's own opening passes it).
  std::int32_t level = -1;
  /// The level being played, told by the level manager as the level starts and
  /// at every passage; -1 until told.
  std::int32_t currentLevel = -1;

  /// Whether the door way is closed off now.
  bool IsBlocking() const;
  /// Whether the enemy may pass the door way for good.
  bool IsPassed() const { return passed_; }

  void Awake() override;
  void Update() override;

 private:
  bool ShouldBlock();

  bool passed_ = false;
  engine::WeakRef<Door> door_;
  engine::WeakRef<engine::NavMeshObstacle> obstacle_;
};

}  // namespace ravo_games
