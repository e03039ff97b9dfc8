#pragma once
// A closet the player can hide in. It knows the space inside its carcass where
// a body stands and its two leaves: a body standing inside with both leaves
// shut (neither swinging) is hidden from the enemy. It also notes when the
// player last stepped in, so the enemy can tell whether it saw that happen, and
// where one stands before it to open it.
//
// Placed on the closet's root: the inside is a box in the root's local space
// (its front at z = 0, its back at +z).

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace ravo_games {

class Door;

class HidingPlace : public engine::Component {
 public:
  /// Metres before the closet's front where one stands to open it.
  static constexpr float kFrontStand = 0.9f;

  engine::WeakRef<engine::Transform> LDoor;   ///< the left leaf
  engine::WeakRef<engine::Transform> RDoor;   ///< the right leaf
  engine::Vec3 insideMin{0, 0, 0};            ///< the inside, local to this object
  engine::Vec3 insideMax{0, 0, 0};
  engine::WeakRef<engine::Transform> player;  ///< whose stepping in is noted

  void Update() override;

  /// True when `world` (a body's pivot) lies inside the closet.
  bool Holds(const engine::Vec3& world) const;
  /// Both leaves there are closed and at rest.
  bool Shut() const;
  /// `body` stands inside with the leaves shut.
  bool Hides(const engine::Transform* body) const;
  /// Game time the player last stepped in (meaningful while it is inside).
  double EnteredAt() const { return enteredAt_; }
  /// A point on the floor `metres` before the closet's front (by default
  /// where one stands to open it).
  engine::Vec3 Front(float metres = kFrontStand) const;
  /// The middle of the inside, on the floor.
  engine::Vec3 Middle() const;
  /// Starts opening every leaf that is shut.
  void Open();

  /// Of `places`, the one hiding `body`, or null.
  static HidingPlace* Hiding(const std::vector<engine::WeakRef<HidingPlace>>& places, const engine::Transform* body);

 private:
  std::vector<Door*> Leaves() const;

  bool inside_ = false;
  double enteredAt_ = 0;
};

}  // namespace ravo_games
