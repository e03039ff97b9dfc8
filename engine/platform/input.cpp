#include "engine/platform/input.h"

#include <algorithm>

#include "engine/core/run.h"

namespace engine {

InputState::InputState() {
  Run::Current().AddPhaseHook(hook_order::kInputFold, [this] { Fold(); });
}

InputState& InputState::Of(Run& run) { return run.State<InputState>(); }

void InputState::PointerDown(Vec2 position) {
  rawPosition_ = position;
  if (!rawHeld_) pendingDown_ = true;
  rawHeld_ = true;
}

void InputState::PointerUp(Vec2 position) {
  rawPosition_ = position;
  if (rawHeld_) pendingUp_ = true;
  rawHeld_ = false;
}

void InputState::PointerMove(Vec2 position) { rawPosition_ = position; }

void InputState::KeyDown(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  if (!rawKeys_[Index(key)]) pendingKeyDown_[Index(key)] = true;
  rawKeys_[Index(key)] = true;
}

void InputState::KeyUp(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  rawKeys_[Index(key)] = false;
}

void InputState::ReleaseAll() {
  if (rawHeld_) PointerUp(rawPosition_);
  rawKeys_.fill(false);
}

bool InputState::anyKeyHeld() const { return std::any_of(keys_.begin(), keys_.end(), [](bool k) { return k; }); }

void InputState::Fold() {
  // A tap that went down and up between two frames still counts as pressed and
  // released in the frame that follows, so quick taps are never lost.
  pressed_ = pendingDown_;
  released_ = pendingUp_;
  held_ = rawHeld_;
  position_ = rawPosition_;
  pendingDown_ = pendingUp_ = false;
  for (std::size_t i = 0; i < kKeys; ++i) {
    keysDown_[i] = pendingKeyDown_[i];
    keys_[i] = rawKeys_[i] || pendingKeyDown_[i];
  }
  pendingKeyDown_.fill(false);
}

namespace {
InputState& Current() { return InputState::Of(Run::Current()); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().pointerPressedThisFrame(); }
bool Input::GetMouseButton(int button) { return button == 0 && Current().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().pointerReleasedThisFrame(); }
Vec3 Input::mousePosition() {
  Vec2 p = Current().pointerPosition();
  return Vec3(p.x, p.y, 0);
}
bool Input::GetKey(KeyCode key) { return Current().keyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return Current().keyPressedThisFrame(key); }

}  // namespace engine
