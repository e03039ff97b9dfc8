/*
 * Builds the main menu from code: camera, settings and character art objects first, then a canvas
 * with the title, the faces and three buttons. The settings, privacy and character selection
 * panels hang from the canvas itself, beside the fitted menu layout, and are shown by switching
 * them active. They are built before the buttons, whose click handlers capture pointers to them,
 * and are moved to the end of the canvas last so that they cover the menu. A long press on the
 * title leads to the ad test scene instead.
 */
#include "scenes/menu_scene.h"

#include <string>

#include "ads/test_scene/ac_scene_manger.h"
#include "engine/core/run.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_factory.h"
#include "game/level/character_select_ui.h"
#include "game/level/difficulty_select_ui.h"
#include "game/level/game_settings.h"
#include "game/level/material_prop_setter.h"
#include "game/level/scale_animation.h"
#include "game/level/tutorial_manager.h"
#include "scenes/character_art.h"
#include "scenes/long_press.h"
#include "scenes/menu_style.h"
#include "scenes/privacy_screen.h"
#include "scenes/settings_panel.h"

namespace scenes {

namespace {

using engine::Vec2;

// Cell size and spacing serve both the button grid and the name labels under it; sharing them
// keeps each name below its face.
constexpr Vec2 kCharacterCell{200, 200};
constexpr float kCharacterSpacing = 20;

// Practice, Normal, Hard under the faces; a bar under the chosen one.
void BuildDifficultyChoice(engine::Transform* panel) {
  style::Label(panel, "DifficultyTitle", "Difficulty", Vec2(0, -150), Vec2(600, 50), 32, style::kDim);
  auto* choice = engine::CreateImage(panel, "DifficultyChoice", Vec2(0.5f, 0.5f), Vec2(0, -225), Vec2(660, 100),
                                     engine::Color::clear());
  // The clear image is only a container; as a raycast target it would take touches while showing
  // nothing.
  choice->raycastTarget = false;
  auto* select = choice->gameObject()->AddComponent<DifficultySelectUI>();
  select->chosenColor = style::kPrimary;
  select->otherColor = style::kSecondary;
  // The order here is the order of the select's lists, and each name also ends the object names,
  // as in "DifficultyHard".
  const char* names[] = {"Practice", "Normal", "Hard"};
  for (int i = 0; i < 3; ++i) {
    // Gives -215, 0 and 215; with buttons 200 wide, 15 units stay free between neighbours.
    const float x = static_cast<float>(i - 1) * 215.0f;
    auto* button = style::MenuButton(choice->transform(), std::string("Difficulty") + names[i], names[i], Vec2(x, 0),
                                     Vec2(200, 84), style::kSecondary, 32);
    auto* mark = engine::CreateImage(choice->transform(), std::string("DifficultyMark") + names[i], Vec2(0.5f, 0.5f),
                                     Vec2(x, -54), Vec2(150, 10), style::kTitle);
    mark->cornerRadius = 5;
    mark->raycastTarget = false;
    // Both lists grow in step, so entry i of `marks` is the bar under entry i of `buttons`.
    select->buttons.push_back(button);
    select->marks.push_back(mark->gameObject());
  }
}

// The selection panel: its holder gets one button per character at start.
engine::GameObject* BuildSelection(engine::Transform* root, CharacterSelectUI*& select) {
  // The panel is the fitted content itself (the button holder's parent), with
  // a backdrop wider than any screen behind it.
  engine::Transform* t = style::Fitted(root, "CharacterSelection", Vec2(720, 880));
  engine::GameObject* panel = t->gameObject();
  // Starts hidden, so the menu is what the player sees first.
  panel->SetActive(false);
  style::Backdrop(t, "SelectionBackdrop", style::kBackdrop);
  style::Label(t, "SelectionTitle", "Choose your character", Vec2(0, 330), Vec2(680, 90), 50, style::kTitle);
  auto* hint = style::Label(t, "SelectionHint", "Tap a face to start", Vec2(0, 250), Vec2(600, 60), 30, style::kDim);
  hint->gameObject()->AddComponent<ravo_games::ScaleAnimation>();
  hint->gameObject()->AddComponent<ravo_games::TutorialManager>();

  auto* holder = engine::CreateImage(t, "ButtonHolder", Vec2(0.5f, 0.5f), Vec2(0, 60), Vec2(680, 240),
                                     engine::Color::clear());
  holder->raycastTarget = false;
  auto* grid = holder->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kCharacterCell;
  grid->spacing = Vec2(kCharacterSpacing, 0);
  // Three cells of 200 with two gaps of 20 take 640 of the holder's 680 units; a fourth character
  // would go to a second row, which the holder's height of 240 cannot hold.
  grid->columns = 3;
  const auto& sprites = CharacterSprites();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // The step is 220, a cell and its spacing, so three names stand at -220, 0 and 220.
    // Subtracting 1 centres exactly three; another count of sprites would shift the row off
    // centre.
    const float x = (static_cast<float>(i) - 1.0f) * (kCharacterCell.x + kCharacterSpacing);
    style::Label(t, sprites[i]->name + "Name", sprites[i]->name, Vec2(x, -70), Vec2(200, 50), 34);
  }

  BuildDifficultyChoice(t);

  // The component sits on the panel itself and is handed back through the reference parameter,
  // while the panel is the return value.
  select = panel->AddComponent<CharacterSelectUI>();
  select->buttonHolder = holder->transform();
  select->characterSprites = sprites;

  // A weak reference lets the click handler find the panel gone and do nothing, instead of using a
  // dead pointer.
  engine::WeakRef<engine::GameObject> self = panel;
  style::MenuButton(t, "SelectionBackButton", "Back", Vec2(0, -420), Vec2(320, 100))->onClick.AddListener([self] {
    if (auto* p = self.Get()) p->SetActive(false);
  });
  return panel;
}

void BuildTitle(engine::Transform* root) {
  auto* title = style::Label(root, "Title", "Keyhouse", Vec2(0, 380), Vec2(660, 140), 104, style::kTitle);
  title->raycastTarget = true;  // takes the tester's long press
  auto* press = title->gameObject()->AddComponent<LongPress>();
  press->seconds = 2.0f;
  // The run is looked up when the press fires, not while the menu is built, so the handler
  // captures nothing.
  press->onLongPress = [] { engine::Run::Current().RequestSceneLoad(AC::AC_SceneManger::kSceneName); };
  style::Label(root, "Tagline", "Find the keys. Slip out unseen.", Vec2(0, 280), Vec2(660, 60), 32, style::kDim);
}

}  // namespace

void BuildMenuScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = style::kBackdrop;
  engine::GameObject::Create("Settings")->AddComponent<ravo_games::SettingsApplier>();
  auto* art = engine::GameObject::Create("CharacterArt")->AddComponent<MaterialPropSetter>();
  art->Textures = CharacterTextures();

  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("MenuCanvas");
  engine::Transform* root = canvas->transform();
  // The background fills the whole screen, beyond the fitted layout, and leaves touches alone.
  style::Screen(root, "Background", style::kBackdrop, true)->GetComponent<engine::Image>()->raycastTarget = false;
  // Keeps the canvas root before `root` is pointed at the 720 x 920 layout. What goes under
  // `screen` is not bound to that layout and can be ordered above it as a whole.
  engine::Transform* screen = root;
  root = style::Fitted(screen, "MenuLayout", Vec2(720, 920));
  BuildTitle(root);

  // The three faces as a teaser under the title.
  const auto& sprites = CharacterSprites();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // Faces 130 wide at -150, 0 and 150 leave 20 units between them; as in the selection panel,
    // the centring assumes three sprites.
    auto* face = engine::CreateImage(root, "Teaser" + sprites[i]->name, Vec2(0.5f, 0.5f),
                                     Vec2((static_cast<float>(i) - 1.0f) * 150.0f, 100), Vec2(130, 130));
    face->sprite = sprites[i];
    face->raycastTarget = false;
  }

  // Null until BuildSelection fills it. The Play handler captures this pointer by value, so making
  // that button any earlier would freeze the null into it.
  CharacterSelectUI* select = nullptr;
  auto* settings = BuildSettingsPanel(screen, nullptr);
  auto* privacy = BuildPrivacyScreen(screen);
  BuildSelection(screen, select);

  style::MenuButton(root, "PlayButton", "Play", Vec2(0, -90), Vec2(440, 120), style::kPrimary, 48)
      ->onClick.AddListener([select] { select->PlayButton(); });
  // Only shows the panel that already exists; nothing is rebuilt on a click.
  style::MenuButton(root, "SettingsButton", "Settings", Vec2(0, -240), Vec2(440, 100))->onClick.AddListener([settings] {
    settings->SetActive(true);
  });
  style::MenuButton(root, "PrivacyButton", "Privacy policy", Vec2(0, -370), Vec2(440, 100))
      ->onClick.AddListener([privacy] { privacy->SetActive(true); });
  // The panels open over the buttons.
  settings->transform()->SetAsLastSibling();
  // Each call puts its panel behind no other sibling, so the order of the calls is the stacking
  // order: settings lowest, then privacy, then selection on top.
  privacy->transform()->SetAsLastSibling();
  // The select component shares the selection panel's object, so this moves the whole panel.
  select->transform()->SetAsLastSibling();
}

}  // namespace scenes
