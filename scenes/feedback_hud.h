#pragma once
// The feedback side of the in-game interface: the short message (a locked
// exit, a key taken) and the note on the clock across a passage, each on a
// dark plate, placed by the HUD layout; and the HudFeedback that fills them.
// Build it after the interaction HUD (it names the door button's second line).

namespace engine {
class Transform;
}
namespace ravo_games {
class UIManager;
}

namespace scenes {

void BuildFeedbackHud(ravo_games::UIManager* ui, engine::Transform* root);

}  // namespace scenes
