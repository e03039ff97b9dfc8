#pragma once
// Pointer and keyboard input of the run.
//
// A host (window, or a test script) feeds raw events into InputState during or
// between frames; at the start of each frame's Input phase they are folded into
// the frame's view: the primary pointer (mouse button 0 or the first touch)
// pressed this frame, held, released this frame, its position; keys held and
// pressed this frame. Game code reads the frame's view through Input.
//
// Screen positions are pixels with the origin at the bottom-left corner and y
// pointing up, the convention of Camera::ScreenPointToRay and the UI.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Run;

enum class KeyCode {
  None,
  W, A, S, D,
  Space,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Escape,
  Return,
  Count
};

/// One raw event as a host feeds it, for recording and playing back input.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, ReleaseAll };
  Kind kind = Kind::PointerMove;
  Vec2 position{0, 0};  ///< pixels, for the pointer kinds
  KeyCode key = KeyCode::None;  ///< for the key kinds
};

class InputState {
 public:
  InputState();
  static InputState& Of(Run& run);

  // Raw events, from the host or a test script -------------------------------
  void PointerDown(Vec2 position);
  void PointerUp(Vec2 position);
  void PointerMove(Vec2 position);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  /// Lets go of everything (focus lost): the pointer is released, keys are up.
  void ReleaseAll();
  /// Feeds one event, as the matching call above does.
  void Apply(const InputEvent& event);
  /// Called with every raw event fed from now on (replaces the previous
  /// observer; empty: none). A recorder listens here.
  void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  // The frame's view (valid after the Input phase began) -----------------------
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool pointerHeld() const { return held_; }
  /// Last known position, pixels from the bottom-left corner.
  Vec2 pointerPosition() const { return position_; }
  bool keyHeld(KeyCode key) const { return keys_[Index(key)]; }
  bool keyPressedThisFrame(KeyCode key) const { return keysDown_[Index(key)]; }
  bool anyKeyHeld() const;

  /// Folds the events since the last fold into the frame's view (Input phase).
  void Fold();

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  void Tell(InputEvent::Kind kind, Vec2 position, KeyCode key = KeyCode::None) const {
    if (observer_) observer_(InputEvent{kind, position, key});
  }
  void Release(Vec2 position);

  std::function<void(const InputEvent&)> observer_;

  // pending, between folds
  bool rawHeld_ = false;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
  Vec2 rawPosition_{0, 0};
  std::array<bool, kKeys> rawKeys_{};
  std::array<bool, kKeys> pendingKeyDown_{};

  // the frame's view
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  Vec2 position_{0, 0};
  std::array<bool, kKeys> keys_{};
  std::array<bool, kKeys> keysDown_{};
};

/// Class-wide reads of the current run's input, in the style of the engine API.
struct Input {
  /// Button 0 is the primary pointer (left mouse button or first touch); other
  /// buttons read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in pixels (z is 0).
  static Vec3 mousePosition();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
};

}  // namespace engine
