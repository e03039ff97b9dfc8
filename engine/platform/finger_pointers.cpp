/*
 * Translates touch events into pointer events on the input state. Touch looks up the device and
 * finger pair: a down assigns a pointer id if the pair is new, a move reuses it, and a lift frees
 * it for the next finger.
 */
#include "engine/platform/finger_pointers.h"

#include <algorithm>

namespace engine {

Vec2 FingerPointers::ToPixels(float x, float y, int width, int height) {
  // Screen y grows upwards here, so it is flipped: y = 0.25 in a height of 800 gives 600.
  return Vec2(x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height));
}

const FingerPointers::Finger* FingerPointers::Find(std::int64_t device, std::int64_t finger) const {
  for (const Finger& f : fingers_)
    if (f.device == device && f.finger == finger) return &f;
  return nullptr;
}

PointerId FingerPointers::FreePointer() const {
  // The list is finite, so a free id is always found; with 1 and 3 taken it is 2.
  for (PointerId id = kMousePointer + 1;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointer == id; })) return id;
}

void FingerPointers::Touch(Phase phase, std::int64_t device, std::int64_t finger, float x, float y, int width,
                           int height) {
  const Vec2 p = ToPixels(x, y, width, height);
  // Points into fingers_, so it must not be used after the list grows or shrinks.
  const Finger* known = Find(device, finger);
  switch (phase) {
    case Phase::Down: {
      // A second down of a finger already touching (a lost lift) keeps its pointer.
      const PointerId id = known ? known->pointer : FreePointer();
      if (!known) fingers_.push_back(Finger{device, finger, id});
      input_.PointerDown(p, id);
      break;
    }
    case Phase::Move:
      if (known) input_.PointerMove(p, known->pointer);
      break;
    case Phase::Up:
      if (known) {
        // Sent before the erase, which would invalidate known.
        input_.PointerUp(p, known->pointer);
        fingers_.erase(fingers_.begin() + (known - fingers_.data()));
      }
      break;
  }
}

}  // namespace engine
