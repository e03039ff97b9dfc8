#include "scenes/game_scene_extras.h"

#include "engine/core/run.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/level/game_settings.h"
#include "game/level/set_character_sprite.h"
#include "game/level/skip_panel.h"
#include "scenes/character_art.h"
#include "scenes/menu_style.h"
#include "scenes/settings_panel.h"

namespace scenes {

using engine::Vec2;
using engine::Vec3;

engine::GameObject* BuildSkipPanel(engine::Transform* canvasRoot) {
  engine::Construction batch;
  auto* panel = style::Screen(canvasRoot, "SkipPanel", style::kBackdrop, true);
  auto* icon = engine::CreateImage(panel->transform(), "Icon", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(200, 200));
  icon->sprite = CharacterSprites().empty() ? nullptr : CharacterSprites().front();
  icon->raycastTarget = false;
  auto* skip = panel->AddComponent<SkipPanel>();
  skip->backgroundImg = panel->GetComponent<engine::Image>();
  skip->iconTrans = icon->rectTransform();
  panel->SetActive(false);
  return panel;
}

engine::GameObject* BuildCharacterPortrait(Vec3 position, float yaw) {
  auto* frame = engine::GameObject::Create("CharacterPortrait");
  frame->transform()->setPosition(position);
  frame->transform()->setEulerAngles(Vec3(0, yaw, 0));
  frame->transform()->setLocalScale(Vec3(0.9f, 0.9f, 0.04f));
  engine::AddPrimitiveRenderer(frame, engine::PrimitiveType::Cube, engine::Color(0.35f, 0.22f, 0.12f));
  auto* picture = engine::GameObject::Create("Picture", frame->transform());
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
  AddSettingsToPausePanel(ui, canvasRoot);
}

}  // namespace scenes
