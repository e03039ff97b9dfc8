#pragma once
// `keyhouse --monkey SEED --autoplay`: the random tester and the automatic
// player take turns, so random input reaches every level. Each level begins
// with a burst of random input (a seeded number of frames: menus, panels,
// sticks, taps), which goes on until play is on; then the automatic player
// plays the level on from wherever the player stands. A new level, or the
// automatic player getting nowhere for a while (the random input left the
// game paused or in the menu), starts the next burst. Each level reached for the first time is logged:
//   monkey: level 2 reached at frame 14033
// and the run ends with the levels it reached:
//   monkey: levels reached 0 1 2 3 4 5 6; escaped 1 time
// The same seed gives the same run on the headless host.

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/object_life.h"
#include "engine/platform/frame_driver.h"
#include "monkey.h"

namespace engine {
class GameObject;
}

namespace app {

class MixedPlay : public engine::FrameDriver {
 public:
  MixedPlay(std::uint32_t seed, bool blind);
  bool BeforeFrame(engine::Run& run) override;
  /// The levels reached so far, in order.
  const std::set<int>& reached() const { return reached_; }
  /// The closing line: the levels reached and how often the end was reached.
  std::string Summary() const;

  /// [Limit: frames] a burst of random input lasts from kBurstMin up to kBurstMin + kBurstSpread frames.
  static constexpr int kBurstMin = 60;
  static constexpr int kBurstSpread = 540;
  /// [Limit: frames] the automatic player's turn ends after this long in one level (150 s, the
  /// longest time-out), or after this long with play not on (a pause, the menu).
  static constexpr long kTurnFrames = 150 * 60;
  static constexpr long kOffPlayFrames = 10 * 60;

 private:
  void StartBurst(engine::Run& run);
  void StartTurn(engine::Run& run);

  Monkey monkey_;
  bool blind_;
  bool autoplaying_ = false;
  int burstLeft_ = 0;
  long turnFrames_ = 0;
  long offPlay_ = 0;
  long frame_ = 0;
  int level_ = -1;
  int escapes_ = 0;
  std::set<int> reached_;
  engine::WeakRef<engine::GameObject> player_;
};

}  // namespace app
