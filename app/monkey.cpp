#include "monkey.h"

#include <cmath>
#include <vector>

#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

struct Target {
  engine::UiRect rect;
  bool stick;
};

// Whether a tap in the middle of `rect` reaches `o`: a panel over it (a
// question, an advert) takes the taps of what it covers.
bool Uncovered(engine::Run& run, const engine::GameObject* o, const engine::UiRect& rect) {
  const auto hits = engine::UISystem::Of(run).RaycastAll(rect.center());
  if (hits.empty()) return true;
  for (const engine::Transform* t = hits.front()->transform(); t; t = t->parent())
    if (t->gameObject() == o) return true;
  return false;
}

// What can be operated on screen now, in the order of the scene's objects (the
// same order on every run of a seed).
std::vector<Target> Targets(engine::Run& run) {
  std::vector<Target> out;
  for (engine::GameObject* o : run.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect || !Uncovered(run, o, rect->ScreenRect())) continue;
    if (auto* stick = o->GetComponent<engine::Joystick>(); stick && stick->isActiveAndEnabled())
      out.push_back({rect->ScreenRect(), true});
    else if (auto* button = o->GetComponent<engine::Button>(); button && button->IsInteractable())
      out.push_back({rect->ScreenRect(), false});
  }
  return out;
}

}  // namespace

Monkey::Monkey(std::uint32_t seed) : state_(0x9e3779b97f4a7c15ull ^ seed) {}

// splitmix64: fixed arithmetic, so a seed means the same run everywhere.
std::uint32_t Monkey::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

void Monkey::Choose(engine::Run& run) {
  auto& input = engine::InputState::Of(run);
  const auto targets = Targets(run);
  std::vector<const Target*> sticks, buttons;
  for (const auto& t : targets) (t.stick ? sticks : buttons).push_back(&t);
  const std::uint32_t roll = Below(100);
  const auto& screen = engine::ScreenState::Of(run);
  // In play mostly the sticks; elsewhere mostly the buttons, which lead on.
  const std::uint32_t stickShare = sticks.empty() ? 0 : 60;
  const std::uint32_t buttonShare = buttons.empty() ? 0 : sticks.empty() ? 55 : 15;
  if (roll < stickShare) {
    // Press a stick and push it somewhere, now and then changing direction.
    const Target* t = sticks[Below(static_cast<std::uint32_t>(sticks.size()))];
    centre_ = t->rect.center();
    at_ = centre_;
    gesture_ = Gesture::Drag;
    left_ = 20 + static_cast<int>(Below(160));
    aim_ = centre_;
    input.PointerDown(at_);
  } else if (roll < stickShare + buttonShare) {
    const Target* t = buttons[Below(static_cast<std::uint32_t>(buttons.size()))];
    at_ = t->rect.min + engine::Vec2(Unit(), Unit()) * t->rect.size();
    gesture_ = Gesture::Tap;
    left_ = 1 + static_cast<int>(Below(3));
    input.PointerDown(at_);
  } else if (roll < 95) {  // anywhere: the house, a key, nothing
    at_ = engine::Vec2(Unit() * static_cast<float>(screen.width), Unit() * static_cast<float>(screen.height));
    gesture_ = Gesture::Tap;
    left_ = 1 + static_cast<int>(Below(4));
    input.PointerDown(at_);
  } else if (roll < 98 || sticks.empty()) {
    gesture_ = Gesture::Idle;
    left_ = 5 + static_cast<int>(Below(60));
  } else {
    // A key held a while: the desktop keys of the sticks, or the back key.
    static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                                engine::KeyCode::D, engine::KeyCode::UpArrow, engine::KeyCode::LeftArrow,
                                                engine::KeyCode::RightArrow, engine::KeyCode::Escape};
    key_ = kKeys[Below(8)];
    gesture_ = Gesture::Key;
    left_ = key_ == engine::KeyCode::Escape ? 1 : 20 + static_cast<int>(Below(100));
    input.KeyDown(key_);
  }
}

bool Monkey::BeforeFrame(engine::Run& run) {
  auto& input = engine::InputState::Of(run);
  if (left_ > 0) {
    --left_;
    if (gesture_ == Gesture::Drag) {
      if (Below(30) == 0 || aim_ == centre_) {
        const float angle = Unit() * 6.2831853f;
        const float reach = 40.0f + Unit() * 160.0f;
        aim_ = centre_ + engine::Vec2(std::cos(angle), std::sin(angle)) * reach;
      }
      at_ += (aim_ - at_) * 0.25f;
      input.PointerMove(at_);
    }
    if (left_ == 0 && gesture_ == Gesture::Key) input.KeyUp(key_);
    else if (left_ == 0 && gesture_ != Gesture::Idle) input.PointerUp(at_);
    return true;
  }
  Choose(run);
  return true;
}

}  // namespace app
