/*
 * Turns pointer positions, or held keys, into a deflection of at most unit length. Update recasts
 * keys as pointer events placed around the pad's centre, so both inputs share OnPointerDown,
 * OnDrag and OnPointerUp. A drag counts only between press and release, and disabling clears the
 * whole state.
 */
#include "engine/ui/joystick.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/run.h"
#include "engine/platform/input.h"

namespace engine {

std::vector<JoystickKey> WasdKeys() {
  return {{KeyCode::W, {0, 1}}, {KeyCode::S, {0, -1}}, {KeyCode::D, {1, 0}}, {KeyCode::A, {-1, 0}}};
}

std::vector<JoystickKey> ArrowKeys() {
  return {{KeyCode::UpArrow, {0, 1}}, {KeyCode::DownArrow, {0, -1}}, {KeyCode::RightArrow, {1, 0}},
          {KeyCode::LeftArrow, {-1, 0}}};
}

float Joystick::Horizontal() const { return axisOptions == AxisOptions::Vertical ? 0.0f : input_.x; }
float Joystick::Vertical() const { return axisOptions == AxisOptions::Horizontal ? 0.0f : input_.y; }

void Joystick::OnPointerDown(PointerEventData& eventData) {
  pressed_ = true;
  OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  if (!pressed_) return;
  UiRect r = ScreenRect();
  // The floor of one pixel keeps the division below finite when the rectangle is empty.
  const float radius = std::max(1.0f, 0.5f * std::min(r.width(), r.height()) * std::max(handleRange, 1e-3f));
  Vec2 v = (eventData.position - r.center()) / radius;
  // The locked axis is cleared before the length is limited, so sideways drift costs no range:
  // (0.6, 3) gives 0.6, not about 0.2.
  if (axisOptions == AxisOptions::Horizontal) v.y = 0;
  if (axisOptions == AxisOptions::Vertical) v.x = 0;
  const float len = glm::length(v);
  if (len > 1.0f) v /= len;
  // Not rescaled past the dead zone: with 0.2, a length of 0.1 reads 0 but 0.3 stays 0.3.
  if (len < deadZone) v = Vec2(0, 0);
  input_ = v;
}

void Joystick::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  input_ = Vec2(0, 0);
}

void Joystick::OnDisable() {
  pressed_ = false;
  keyDriven_ = false;
  input_ = Vec2(0, 0);
}

void Joystick::Update() {
  if (keys.empty()) return;
  Vec2 dir(0, 0);
  for (const JoystickKey& k : keys)
    if (Input::GetKey(k.key)) dir += k.push;
  if (pressed_ && !keyDriven_) return;  // the pointer has it
  UiRect r = ScreenRect();
  PointerEventData e;
  const float radius = 0.5f * std::min(r.width(), r.height()) * handleRange;
  // W with D sums to (1, 1) and becomes about (0.71, 0.71); opposite keys cancel to zero, which
  // counts as no key held.
  if (glm::length(dir) > 0) dir = glm::normalize(dir);
  e.position = e.pressPosition = r.center() + dir * radius;
  if (dir != Vec2(0, 0)) {
    if (!keyDriven_) {
      // Marks the press as the keys' own; otherwise the next Update would take it for a pointer's
      // and return early, never releasing it.
      keyDriven_ = true;
      OnPointerDown(e);  // virtual: the game's extension sees a key press as a press
    } else {
      OnDrag(e);
    }
  } else if (keyDriven_) {
    keyDriven_ = false;
    OnPointerUp(e);
  }
}

bool Joystick::Raycast(Vec2 p) const {
  UiRect r = ScreenRect();
  const float radius = 0.5f * std::min(r.width(), r.height());
  return glm::length(p - r.center()) <= radius;
}

void Joystick::DrawUi(UiDrawContext& ctx) {
  UiRect r = ScreenRect();
  const float radius = 0.5f * std::min(r.width(), r.height());
  if (radius <= 0) return;
  const Vec2 c = r.center();
  const ImVec2 centre(ctx.X(c.x), ctx.Y(c.y));
  const Color pad = DrawColor();
  ctx.list->AddCircleFilled(centre, radius, pad.ToPackedABGR(), 48);
  ctx.list->AddCircle(centre, radius, Color(1, 1, 1, pad.a * 0.9f).ToPackedABGR(), 48, std::max(2.0f, radius * 0.03f));
  const Vec2 h = c + input_ * radius * handleRange;
  const float hr = radius * std::clamp(handleSize, 0.0f, 1.0f);
  ctx.list->AddCircleFilled(ImVec2(ctx.X(h.x), ctx.Y(h.y)), hr, (handleColor * tint()).ToPackedABGR(), 40);
}

}  // namespace engine
