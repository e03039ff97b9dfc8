#include "engine/platform/input.h"

#include <algorithm>

#include "engine/core/run.h"

namespace engine {

InputState::InputState() {
  Run::Current().AddPhaseHook(hook_order::kInputFold, [this] { Fold(); });
}

InputState& InputState::Of(Run& run) { return run.State<InputState>(); }

void InputState::PointerDown(Vec2 position) {
  Tell(InputEvent::Kind::PointerDown, position);
  rawPosition_ = position;
  if (!rawHeld_) pendingDown_ = true;
  rawHeld_ = true;
}

void InputState::PointerUp(Vec2 position) {
  Tell(InputEvent::Kind::PointerUp, position);
  Release(position);
}

void InputState::Release(Vec2 position) {
  rawPosition_ = position;
  if (rawHeld_) pendingUp_ = true;
  rawHeld_ = false;
}

void InputState::PointerMove(Vec2 position) {
  Tell(InputEvent::Kind::PointerMove, position);
  rawPosition_ = position;
}

void InputState::KeyDown(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Tell(InputEvent::Kind::KeyDown, rawPosition_, key);
  if (!rawKeys_[Index(key)]) pendingKeyDown_[Index(key)] = true;
  rawKeys_[Index(key)] = true;
}

void InputState::KeyUp(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Tell(InputEvent::Kind::KeyUp, rawPosition_, key);
  rawKeys_[Index(key)] = false;
}

void InputState::ReleaseAll() {
  Tell(InputEvent::Kind::ReleaseAll, rawPosition_);
  if (rawHeld_) Release(rawPosition_);
  rawKeys_.fill(false);
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: PointerDown(e.position); break;
    case InputEvent::Kind::PointerUp: PointerUp(e.position); break;
    case InputEvent::Kind::PointerMove: PointerMove(e.position); break;
    case InputEvent::Kind::KeyDown: KeyDown(e.key); break;
    case InputEvent::Kind::KeyUp: KeyUp(e.key); break;
    case InputEvent::Kind::ReleaseAll: ReleaseAll(); break;
  }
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
