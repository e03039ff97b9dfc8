/*
 * Equips a skip panel, hangs the chosen character's portrait and adds the settings objects, as
 * three independent steps for the scene's builder. Each works on what its caller passes in or on
 * new objects, and no state is shared between them.
 */
#include "scenes/game_scene_extras.h"

#include "engine/core/run.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/level/game_settings.h"
#include "game/level/phone_feedback.h"
#include "game/level/set_character_sprite.h"
#include "game/level/skip_panel.h"
#include "scenes/character_art.h"
#include "scenes/settings_panel.h"

namespace scenes {

using engine::Vec2;
using engine::Vec3;

void AddSkipPanelBehaviour(engine::GameObject& panel) {
  engine::Construction batch;
  auto* skip = panel.AddComponent<SkipPanel>();
  skip->backgroundImg = panel.GetComponent<engine::Image>();
  // Looks at direct children only; with none named "Icon", iconTrans is left as it was.
  for (engine::Transform* child : panel.transform()->children())
    if (child->gameObject()->name() == "Icon") skip->iconTrans = child->gameObject()->GetComponent<engine::RectTransform>();
}

engine::GameObject* BuildCharacterPortrait(Vec3 position, float yaw) {
  auto* frame = engine::GameObject::Create("CharacterPortrait");
  frame->transform()->setPosition(position);
  frame->transform()->setEulerAngles(Vec3(0, yaw, 0));
  frame->transform()->setLocalScale(Vec3(1.3f, 1.3f, 0.04f));
  engine::AddPrimitiveRenderer(frame, engine::PrimitiveType::Cube, engine::Color(0.35f, 0.22f, 0.12f));
  auto* picture = engine::GameObject::Create("Picture", frame->transform());
  // Position and scale are in the frame's stretched space: depth 0.2 x 0.04 = 0.008 and centre
  // -0.6 x 0.04 = -0.024, so the picture's back touches the frame's front face at -0.02. Its
  // width, 0.86 x 1.3 = 1.118, leaves a border of 0.091 each side.
  picture->transform()->setLocalPosition(Vec3(0, 0, -0.6f));
  picture->transform()->setLocalScale(Vec3(0.86f, 0.86f, 0.2f));
  auto* renderer = engine::AddPrimitiveRenderer(picture, engine::PrimitiveType::Cube, engine::Color::white());
  auto* setter = picture->AddComponent<SetCharacterSprite>();
  setter->characterTextures = CharacterTextures();
  setter->spriteMeshRenderer = renderer;
  return frame;
}

void AddSettings(ravo_games::UIManager& ui, engine::Transform* canvasRoot) {
  engine::GameObject::Create("Settings")->AddComponent<ravo_games::SettingsApplier>();
  engine::GameObject::Create("PhoneFeedback")->AddComponent<ravo_games::PhoneFeedback>();
  AddSettingsToPausePanel(ui, canvasRoot);
}

}  // namespace scenes
