/*
 * Collects raw pointer and key events and turns them into one steady view per frame. Each feeding
 * call first tells the observer, then updates the raw state and sets pending flags for presses and
 * releases; Fold, hooked into the run, copies both into the frame's view and clears the flags. The
 * primary pointer is tracked beside the list of pointers, with flags of its own. The Input
 * functions read the view of the current run.
 */
#include "engine/platform/input.h"

#include <algorithm>

#include "engine/core/run.h"

namespace engine {

// The hook goes to the current run and keeps this address, so the state must be created while its
// own run is current.
InputState::InputState() {
  Run::Current().AddPhaseHook(hook_order::kInputFold, [this] { Fold(); });
}

InputState& InputState::Of(Run& run) { return run.State<InputState>(); }

InputState::RawPointer* InputState::Raw(PointerId id) {
  for (RawPointer& p : raw_)
    if (p.id == id) return &p;
  return nullptr;
}

void InputState::PointerDown(Vec2 position, PointerId pointer) {
  Tell(InputEvent::Kind::PointerDown, position, KeyCode::None, pointer);
  RawPointer* p = Raw(pointer);
  if (!p) {
    raw_.push_back(RawPointer{pointer});
    p = &raw_.back();
  }
  p->position = position;
  // A second down for a pointer already held only moves it and counts as no new press.
  if (!p->held) p->pendingDown = true;
  p->held = true;
  // The first pointer down while no primary is held becomes the primary.
  if (!rawHeld_) {
    rawPrimary_ = pointer;
    pendingDown_ = true;
    rawHeld_ = true;
  }
  if (pointer == rawPrimary_) rawPosition_ = position;
}

void InputState::PointerUp(Vec2 position, PointerId pointer) {
  Tell(InputEvent::Kind::PointerUp, position, KeyCode::None, pointer);
  // An up for a pointer that is not in the list adds no entry and reports no release.
  if (RawPointer* p = Raw(pointer)) Release(*p, position);
  if (pointer == rawPrimary_ && rawHeld_) {
    pendingUp_ = true;
    rawHeld_ = false;
    rawPosition_ = position;
  } else if (!rawHeld_) {
    rawPosition_ = position;
  }
}

// The entry stays in raw_ until the next Fold, so that the frame can still show the release.
void InputState::Release(RawPointer& p, Vec2 position) {
  p.position = position;
  if (p.held) p.pendingUp = true;
  p.held = false;
}

void InputState::PointerMove(Vec2 position, PointerId pointer) {
  Tell(InputEvent::Kind::PointerMove, position, KeyCode::None, pointer);
  if (RawPointer* p = Raw(pointer); p && p->held) p->position = position;
  // A pointer hovering while none is held (the mouse) is where the primary is.
  if (pointer == rawPrimary_ || !rawHeld_) rawPosition_ = position;
}

void InputState::KeyDown(KeyCode key) {
  // Count is one past the end of the key arrays, so it must not reach Index.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Tell(InputEvent::Kind::KeyDown, rawPosition_, key);
  // Repeated downs of a held key do not count as new presses.
  if (!rawKeys_[Index(key)]) pendingKeyDown_[Index(key)] = true;
  rawKeys_[Index(key)] = true;
}

void InputState::KeyUp(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Tell(InputEvent::Kind::KeyUp, rawPosition_, key);
  // The pending press is left alone, so a short key tap still reaches the next frame.
  rawKeys_[Index(key)] = false;
}

void InputState::ReleaseAll() {
  Tell(InputEvent::Kind::ReleaseAll, rawPosition_);
  for (RawPointer& p : raw_) Release(p, p.position);
  if (rawHeld_) pendingUp_ = true;
  rawHeld_ = false;
  rawKeys_.fill(false);
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: PointerDown(e.position, e.pointer); break;
    case InputEvent::Kind::PointerUp: PointerUp(e.position, e.pointer); break;
    case InputEvent::Kind::PointerMove: PointerMove(e.position, e.pointer); break;
    case InputEvent::Kind::KeyDown: KeyDown(e.key); break;
    case InputEvent::Kind::KeyUp: KeyUp(e.key); break;
    case InputEvent::Kind::ReleaseAll: ReleaseAll(); break;
  }
}

const PointerView* InputState::pointer(PointerId id) const {
  for (const PointerView& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool InputState::anyKeyHeld() const { return std::any_of(keys_.begin(), keys_.end(), [](bool k) { return k; }); }

void InputState::Fold() {
  // A tap that went down and up between two frames still counts as pressed and
  // released in the frame that follows, so quick taps are never lost.
  pointers_.clear();
  for (RawPointer& p : raw_) {
    if (p.held || p.pendingDown || p.pendingUp)
      pointers_.push_back(PointerView{p.id, p.position, p.pendingDown, p.pendingUp, p.held});
    p.pendingDown = p.pendingUp = false;
  }
  // Lifted pointers leave only after they were copied into the view; the same id going down later
  // starts a new entry at the back.
  raw_.erase(std::remove_if(raw_.begin(), raw_.end(), [](const RawPointer& p) { return !p.held; }), raw_.end());
  primary_ = rawPrimary_;
  pressed_ = pendingDown_;
  released_ = pendingUp_;
  held_ = rawHeld_;
  position_ = rawPosition_;
  pendingDown_ = pendingUp_ = false;
  for (std::size_t i = 0; i < kKeys; ++i) {
    keysDown_[i] = pendingKeyDown_[i];
    // A key tapped between two folds reads as held for one frame, whereas a tapped pointer reads
    // as pressed and released but not held.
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
