#pragma once
// The player's running is heard: while the walking stick is pushed all the
// way forward and the body walks, a noise at the player's feet every
// kInterval seconds. On the player in Hard only.

#include "engine/core/component.h"

namespace ravo_games {

class RunNoise : public engine::Component {
 public:
  /// A push of the walking stick this far forward (of 1) is running.
  static constexpr float kRunning = 0.95f;
  /// Seconds between two noises of one run.
  static constexpr float kInterval = 0.5f;

  float radius = 5;  ///< metres the noise carries (house data)

  void Update() override;

 private:
  float sinceLast_ = kInterval;
};

}  // namespace ravo_games
