#pragma once
// Pointer and keyboard input of the run.
//
// A host (window, or a test script) feeds raw events into InputState during or
// between frames; at the start of each frame's Input phase they are folded into
// the frame's view: every pointer that is down or went up (the mouse is one
// pointer, each finger on the screen another), each pressed this frame, held,
// released this frame, at its position; keys held and pressed this frame.
//
// The primary pointer is the one most game code reads (taps on objects, the
// HUD): the first pointer to go down while none is primary held, until it lifts
// (the mouse, or the first finger). A second finger held beside it is seen only
// in the list of pointers, which the UI's event system reads so that each
// on-screen control follows its own finger. Game code reads the frame's view
// through Input.
//
// Screen positions are pixels with the origin at the bottom-left corner and y
// pointing up, the convention of Camera::ScreenPointToRay and the UI.

#include <array>
#include <cstddef>
#include <cstdint>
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

/// Which pointer an event is about. The host gives each finger on the screen its
/// own id for as long as it touches; the mouse, and any host or script with a
/// single pointer, use kMousePointer.
using PointerId = std::int32_t;
inline constexpr PointerId kMousePointer = 0;

/// One raw event as a host feeds it, for recording and playing back input.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, ReleaseAll };
  Kind kind = Kind::PointerMove;
  Vec2 position{0, 0};  ///< pixels, for the pointer kinds
  KeyCode key = KeyCode::None;  ///< for the key kinds
  PointerId pointer = kMousePointer;  ///< for the pointer kinds
};

/// One pointer in the frame's view.
struct PointerView {
  PointerId id = kMousePointer;
  Vec2 position{0, 0};  ///< pixels from the bottom-left corner
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  /// Still down at the end of the frame's events. With both pressed and
  /// released this frame: held means it went up and down again (the release
  /// came first); not held, that it went down and up (a quick tap).
  bool held = false;
};

class InputState {
 public:
  InputState();
  static InputState& Of(Run& run);

  // Raw events, from the host or a test script -------------------------------
  void PointerDown(Vec2 position, PointerId pointer = kMousePointer);
  void PointerUp(Vec2 position, PointerId pointer = kMousePointer);
  void PointerMove(Vec2 position, PointerId pointer = kMousePointer);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  /// Lets go of everything (focus lost): every pointer is released, keys are up.
  void ReleaseAll();
  /// Feeds one event, as the matching call above does.
  void Apply(const InputEvent& event);
  /// Called with every raw event fed from now on (replaces the previous
  /// observer; empty: none). A recorder listens here.
  void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  // The frame's view (valid after the Input phase began) -----------------------
  /// Every pointer held this frame or released this frame, in the order they went down.
  const std::vector<PointerView>& pointers() const { return pointers_; }
  /// The pointer `id` in the frame's view, or nullptr.
  const PointerView* pointer(PointerId id) const;
  /// The primary pointer: the one the calls below describe.
  PointerId primaryPointer() const { return primary_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool pointerHeld() const { return held_; }
  /// The primary pointer's last known position, pixels from the bottom-left corner.
  Vec2 pointerPosition() const { return position_; }
  bool keyHeld(KeyCode key) const { return keys_[Index(key)]; }
  bool keyPressedThisFrame(KeyCode key) const { return keysDown_[Index(key)]; }
  bool anyKeyHeld() const;

  /// Folds the events since the last fold into the frame's view (Input phase).
  void Fold();

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  void Tell(InputEvent::Kind kind, Vec2 position, KeyCode key = KeyCode::None, PointerId pointer = kMousePointer) const {
    if (observer_) observer_(InputEvent{kind, position, key, pointer});
  }
  struct RawPointer {
    PointerId id = kMousePointer;
    Vec2 position{0, 0};
    bool held = false;
    bool pendingDown = false;
    bool pendingUp = false;
  };
  RawPointer* Raw(PointerId id);
  void Release(RawPointer& p, Vec2 position);

  std::function<void(const InputEvent&)> observer_;

  // pending, between folds
  std::vector<RawPointer> raw_;  ///< in the order they went down
  PointerId rawPrimary_ = kMousePointer;
  bool rawHeld_ = false;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
  Vec2 rawPosition_{0, 0};
  std::array<bool, kKeys> rawKeys_{};
  std::array<bool, kKeys> pendingKeyDown_{};

  // the frame's view
  std::vector<PointerView> pointers_;
  PointerId primary_ = kMousePointer;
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
