#pragma once
// Fingers on a touch screen as pointers of the input state. Each finger gets
// the lowest free pointer id from 1 up (kMousePointer stays the mouse's) from
// the moment it touches until it lifts, so two thumbs on two on-screen sticks
// are two pointers. Host-neutral: the window host feeds it its touch events.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace engine {

class FingerPointers {
 public:
  enum class Phase { Down, Move, Up };

  explicit FingerPointers(InputState& input) : input_(input) {}

  /// A touch event: `device` and `finger` are the platform's ids, `x` and `y`
  /// the position as fractions of the window from its top-left corner, and
  /// `width` × `height` the drawable size in pixels.
  void Touch(Phase phase, std::int64_t device, std::int64_t finger, float x, float y, int width, int height);
  /// Forgets every finger: the input state has let go of them all (focus lost).
  /// Their later moves and lifts are ignored; each new touch is a new pointer.
  void Forget() { fingers_.clear(); }
  /// Fingers touching now.
  int count() const { return static_cast<int>(fingers_.size()); }

  /// A touch position (fractions of the window from its top-left) in screen
  /// pixels from the bottom-left corner.
  static Vec2 ToPixels(float x, float y, int width, int height);

 private:
  struct Finger {
    std::int64_t device;
    std::int64_t finger;
    PointerId pointer;
  };
  const Finger* Find(std::int64_t device, std::int64_t finger) const;
  PointerId FreePointer() const;

  InputState& input_;
  std::vector<Finger> fingers_;
};

}  // namespace engine
