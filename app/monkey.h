#pragma once
// `keyhouse --monkey SEED`: a random tester. It plays through the same input a
// player has (the pointer: presses, drags and releases; now and then a key),
// choosing among the walking and turning sticks on screen, the buttons that
// can be pressed, and taps anywhere (on keys, drawers and doors of the house as
// much as on nothing). The same seed gives the same run on the headless host.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/platform/frame_driver.h"
#include "engine/platform/input.h"

namespace app {

class Monkey : public engine::FrameDriver {
 public:
  explicit Monkey(std::uint32_t seed);
  bool BeforeFrame(engine::Run& run) override;
  /// Whether a gesture is under way (a pointer or a key held).
  bool Busy() const { return left_ > 0; }
  /// A number from 0 to n - 1, from the tester's own sequence.
  std::uint32_t Below(std::uint32_t n) { return n ? Next() % n : 0; }

 private:
  enum class Gesture { Idle, Drag, Tap, Key };
  std::uint32_t Next();
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  void Choose(engine::Run& run);

  std::uint64_t state_;
  Gesture gesture_ = Gesture::Idle;
  int left_ = 0;           // frames until the gesture ends
  engine::Vec2 at_{0, 0};  // where the pointer is
  engine::Vec2 centre_{0, 0};
  engine::Vec2 aim_{0, 0};  // where a drag heads
  engine::KeyCode key_ = engine::KeyCode::None;
};

}  // namespace app
