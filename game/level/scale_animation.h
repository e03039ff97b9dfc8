#pragma once
// A pulsing scale: the object grows by 0.1 on each axis and shrinks back in
// turn, one pulse about every 0.2 s of game time, while it is active.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace ravo_games {

class ScaleAnimation : public engine::Component {
 public:
  /// Growth per axis of one pulse.
  static constexpr float kStep = 0.1f;

  /// Direction of the pulse; true when made.
  bool ScaleUp = true;
  /// Ends the pulse when set; nothing in the game sets it.
  bool StopScale = false;

  void Start() override;

 private:
  engine::Routine Scale();
  engine::Routine ScaleInverse();
  void Grow();
  void Shrink();

  // The pulse moves between the scale at start and that scale plus kStep, and
  // never beyond: when long frames let a step fall out of turn (a hitch wakes
  // the two routines in one frame), the object still does not creep larger or
  // smaller over time.
  engine::Vec3 _restScale{1, 1, 1};
  bool _grown = false;
};

}  // namespace ravo_games
