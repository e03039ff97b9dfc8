#pragma once
// The last guard against a body that gets out of the house anyway: a player
// whose feet stand in none of the house's room volumes (below a floor, past
// an outer wall, fallen out of the world) is put back at the start point of
// the level being played, turned as it was at the start, and one line says
// so:
//   Player out of the house at (22.19, -1.66, 10.60): back at the start of level 3
// It is no catch: the keys carried, the countdown, the doors and the stored
// level stay as they are.

#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"

namespace ravo_games {

class LevelManager;

class OutOfHouseReturn : public engine::Component {
 public:
  /// Whose player is watched and whose level's start point it goes back to (editor setting).
  engine::WeakRef<LevelManager> levels;
  /// Where a player's feet may stand: one box per room, from a little below
  /// its floor to its ceiling (editor setting; empty: nothing is watched).
  std::vector<engine::Bounds> rooms;

  /// [Unit: metres] a room box reaches this far below its floor, so a body
  /// that dips into a floor slab or rides over a threshold is still inside.
  static constexpr float kBelowFloor = 0.5f;

  void Update() override;

  /// Whether feet at `p` stand in one of the rooms.
  bool Inside(const engine::Vec3& p) const;
  /// How often a player was put back since the scene began.
  int returns() const { return returns_; }

  /// The log line for a player found at `p` and put back at the start of `level`.
  static std::string Line(const engine::Vec3& p, int level);

 private:
  int returns_ = 0;
};

}  // namespace ravo_games
