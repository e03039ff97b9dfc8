#pragma once
// The interaction side of the in-game interface, laid out for a phone held
// upright: the door handler button (icon and label) above the right joystick,
// the closet panel (left and right leaf) in the middle, the key panel under
// the countdown (six slots, as many as the last level needs).

namespace engine {
class Transform;
}
namespace ravo_games {
class UIManager;
}

namespace scenes {

/// Key slots of the key panel: at least the most keys any level needs.
inline constexpr int kKeySlots = 6;

/// Builds the door handler button, the closet panel and the key panel under
/// `root` (the canvas) and hands them to `ui`.
void BuildInteractionHud(ravo_games::UIManager* ui, engine::Transform* root);

}  // namespace scenes
