#pragma once
// A lidded box. The lid (RotationAxe) hangs on a hinge whose motor swings it
// up; opening runs the motor for 0.775 s and freezes the lid, closing lets it
// fall shut under gravity for 1 s. The tap target is the object in `Door`,
// tagged "Case" at set-up. A tap during a motion starts a second run.

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"

namespace ravo_games {

class BoxLikeHandler : public engine::Component {
 public:
  /// Seconds of frame time the hinge motor runs before the lid freezes.
  static constexpr float kOpenSeconds = 0.775f;
  /// Seconds of frame time the lid falls before the box reports itself closed.
  static constexpr float kCloseSeconds = 1.0f;

  /// False while the lid moves, true when a motion ends.
  bool CanClick = false;
  /// State of the lid (editor setting at first, then set when a motion ends).
  bool IsClosed = false;
  /// The lid's moving part: carries a rigid body, a hinge joint and the lid's renderer.
  engine::WeakRef<engine::Transform> RotationAxe;
  /// The tap target, tagged "Case" at set-up.
  engine::WeakRef<engine::Transform> Door;

  void Awake() override;

  /// The lid-opening routine, not started.
  engine::Routine Open();
  /// The lid-closing routine, not started.
  engine::Routine Close();

 private:
  engine::WeakRef<engine::Rigidbody> RotationAxeRB;
  engine::WeakRef<engine::HingeJoint> RotationAxeHJ;
};

}  // namespace ravo_games
