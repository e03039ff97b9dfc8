#pragma once
// A sofa whose pillows the player lifts by tapping (about 70° about the
// pillow's own x axis over 1 s) and drops back with a second tap (it falls
// under gravity and stays where physics leaves it). One pillow moves at a time.

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/objects/pillow.h"

namespace ravo_games {

class SofaHandler : public engine::Component {
 public:
  /// Degrees a lift turns per second of frame time, about the pillow's local x axis.
  static constexpr float kLiftDegrees = 70.0f;
  /// Seconds of frame time a lift or a drop lasts.
  static constexpr float kMotionSeconds = 1.0f;

  /// Taps on the pillows are taken only while true; the scene sets it, motions clear it.
  bool CanClick = false;
  /// The pillows, rebuilt at set-up in child order.
  std::vector<Pillow> Pillows;
  /// Index into Pillows of the pillow to move (written by the tap before a routine starts).
  std::int32_t ActivePillowIndex = 0;

  void Awake() override;

  /// The lifting routine of Pillows[ActivePillowIndex], not started.
  engine::Routine Open();
  /// The dropping routine of Pillows[ActivePillowIndex], not started.
  engine::Routine Close();

 private:
  void InitPillows();
  /// Pillows[ActivePillowIndex], or null for an index out of range.
  Pillow* Active();

  engine::WeakRef<engine::Transform> MyTransform;
};

}  // namespace ravo_games
