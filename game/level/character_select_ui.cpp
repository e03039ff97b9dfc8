/*
 * Builds one button per picture at start and lets a button's position among its siblings stand for
 * the character's index. The click handler receives no argument, so it asks the event system which
 * object is selected, stores that object's index and then fades to the game scene.
 */
#include "game/level/character_select_ui.h"

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/framework/scene_manager.h"
#include "game/level/preference_keys.h"

void CharacterSelectUI::Start() {
  engine::Transform* holder = buttonHolder.Get();
  KH_CHECK(holder, "the character choice is given the holder of its buttons");
  for (const auto& sprite : characterSprites) {
    // A null entry makes no button and takes no index: in a holder that starts empty, with the
    // second of three pictures missing, the third gets index 1.
    if (!sprite) continue;
    auto* object = engine::GameObject::Create(sprite->name);
    object->setLayer(engine::Layers::UI);
    object->AddComponent<engine::Image>()->sprite = sprite;
    object->AddComponent<engine::Button>()->onClick.AddListener([this] { OnCharacterClicked(); });
    object->transform()->SetParent(holder, false);
  }
}

void CharacterSelectUI::PlayButton() {
  if (engine::Transform* holder = buttonHolder.Get())
    if (engine::Transform* panel = holder->parent()) panel->gameObject()->SetActive(true);
}

void CharacterSelectUI::OnCharacterClicked() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // A click reaches here only from one of the buttons, which the press selected.
  if (!selected || selected->transform()->parent() != buttonHolder.Get()) return;
  // The index is stored before the fade is requested, so the choice is already in the preferences
  // when the game scene loads.
  engine::PlayerPrefs::SetInt(ravo_games::kCharacterIndexKey, selected->transform()->GetSiblingIndex());
  ravo_games::SceneManager::Instance()->FadeToScene(ravo_games::SceneManager::kGameScene);
}
