/*
 * Puts together a test room in which the game's own components run on prefab furniture.
 * BuildObjectsScene is the entry: it sets up the game world, then makes the room, the furniture
 * and the player, and only then the sound, interface, levels and key detector, since these take
 * references from the player. The helpers keep no state of their own; they pass pointers along and
 * fill the public fields of the managers. The player's Inventory is the shared piece, wired to
 * both UIManager and KeyDetector.
 */
#include "scenes/objects_scene.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/run.h"
#include "engine/platform/asset_paths.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/game_world.h"
#include "game/framework/sound_clips.h"
#include "game/framework/sound_manager.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/level/key_detector.h"
#include "game/player/player_animation.h"
#include "scenes/interaction_hud.h"
#include "scenes/prefabs/box_prefab.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/closet_prefab.h"
#include "scenes/prefabs/door_prefab.h"
#include "scenes/prefabs/exit_door_prefab.h"
#include "scenes/prefabs/key_prefab.h"
#include "scenes/prefabs/mixed_cabinet_prefab.h"
#include "scenes/prefabs/mobile_controls_prefab.h"
#include "scenes/prefabs/player_prefab.h"
#include "scenes/prefabs/prefab_shapes.h"
#include "scenes/prefabs/sofa_prefab.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kHalf = 6.0f;      // metres, half the room's side
constexpr float kWallHeight = 3.0f;
constexpr int kLevels = 6;
// Half of the four keys BuildFurniture hides, so any two of them are enough.
constexpr int kNeededKeys = 2;
const Vec3 kStart{0, 0, -3.5f};
const float kStartYaw = 0;

// Fetched from the current run's state by BuildObjectsScene, which hands the Key and the animation
// controller to BuildPlayer. The default initialisers make both, so nothing has to fill them
// first.
struct ShowroomAssets {
  std::shared_ptr<ravo_games::Key> key = std::make_shared<ravo_games::Key>();
  ravo_games::PlayerAnimation player = ravo_games::MakePlayerAnimation();
};

void Wall(const char* name, Vec3 centre, Vec3 size, Color color) { SizedBox(name, nullptr, centre, size, color); }

// The room: floor, ceiling-less walls with two door gaps (the exit door in the
// far wall, a room door in the left one), a sun and two lamps.
void BuildRoom() {
  auto* sun = engine::GameObject::Create("Directional Light");
  sun->transform()->setEulerAngles(Vec3(55, -25, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Color(1.0f, 0.93f, 0.82f);
  light->intensity = 0.9f;
  // The lamps hang 0.4 m below the ceiling's underside, one on each side of the room.
  for (Vec3 at : {Vec3(-3, 2.6f, 1), Vec3(3, 2.6f, 1)}) {
    auto* lamp = engine::GameObject::Create("Lamp");
    lamp->transform()->setPosition(at);
    auto* l = lamp->AddComponent<engine::Light>();
    l->type = engine::LightType::Point;
    l->color = Color(1.0f, 0.82f, 0.55f);
    l->intensity = 0.7f;
    l->range = 7;
  }
  // The centre lies half the thickness down, so the floor's top is exactly y = 0, the height at
  // which the furniture and the start marker are placed.
  SizedBox("Floor", nullptr, Vec3(0, -0.1f, 0), Vec3(2 * kHalf, 0.2f, 2 * kHalf), Color(0.42f, 0.33f, 0.25f));
  // The underside sits at kWallHeight. The extra 4 m make it 16 m wide, 2 m past the wall lines on
  // every side, so it also covers the nearer part of the corridor.
  SizedBox("Ceiling", nullptr, Vec3(0, kWallHeight + 0.1f, 0), Vec3(2 * kHalf + 4, 0.2f, 2 * kHalf + 4),
           Color(0.90f, 0.88f, 0.84f));
  const Color wall(0.78f, 0.74f, 0.66f), side(0.70f, 0.72f, 0.66f);
  const float h = kWallHeight, y = kWallHeight / 2, t = 0.2f;
  // Far wall (+z) with a 1.16 m gap for the exit door in the middle.
  Wall("WallN L", Vec3(-(kHalf + 0.58f) / 2, y, kHalf), Vec3(kHalf - 0.58f, h, t), wall);
  // Each half is 6 - 0.58 = 5.42 m long and centred at x = ±3.29, so it runs from the corner at ±6
  // to ±0.58 and leaves the door gap between. A change to the gap must reach both halves and the
  // piece above.
  Wall("WallN R", Vec3((kHalf + 0.58f) / 2, y, kHalf), Vec3(kHalf - 0.58f, h, t), wall);
  // Closes the wall above the door: 0.8 m high and centred at 2.6, it spans 2.2 m to 3 m.
  Wall("WallN Top", Vec3(0, (h + 2.2f) / 2, kHalf), Vec3(1.16f, h - 2.2f, t), wall);
  Wall("WallS", Vec3(0, y, -kHalf), Vec3(2 * kHalf, h, t), wall);
  Wall("WallE", Vec3(kHalf, y, 0), Vec3(t, h, 2 * kHalf), side);
  // Left wall (-x) with a 1.06 m gap for the room door at z = -1.
  Wall("WallW S", Vec3(-kHalf, y, (-kHalf - 1.53f) / 2), Vec3(t, h, kHalf - 1.53f), side);
  // Centred at z = 2.765 and 6.47 m long, this part runs from -0.47 to 6; the southern one ends at
  // -1.53. The gap between them is centred on z = -1, where BuildFurniture puts the room door.
  Wall("WallW N", Vec3(-kHalf, y, (kHalf - 0.47f) / 2), Vec3(t, h, kHalf + 0.47f), side);
  Wall("WallW Top", Vec3(-kHalf, (h + 2.13f) / 2, -1), Vec3(t, h - 2.13f, 1.06f), side);
  // Beyond the room door a little corridor floor, so its far mat has ground.
  SizedBox("Corridor", nullptr, Vec3(-kHalf - 1.5f, -0.1f, -1), Vec3(3, 0.2f, 2.4f), Color(0.36f, 0.30f, 0.24f));
}

engine::GameObject* Panel(engine::Transform* parent, const char* name, Color color, bool active) {
  auto* image = engine::CreateImage(parent, name, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(720, 1280), color);
  image->rectTransform()->Stretch();
  // A clear panel only groups its children and must let touches pass to what lies behind it; a
  // tinted one blocks them, so nothing under the pause or end panel can be pressed.
  image->raycastTarget = color.a > 0;
  image->gameObject()->SetActive(active);
  return image->gameObject();
}

// The y offset counts from the panel's middle. Continue at 60 and Menu at -70 are 130 apart, which
// leaves 34 units between buttons 96 high.
engine::Button* PanelButton(engine::GameObject* panel, const char* name, const char* label, float y) {
  return engine::CreateButton(panel->transform(), name, label, Vec2(0.5f, 0.5f), Vec2(0, y), Vec2(360, 96));
}

// The interface the HUD needs around it: the countdown, the pause controls,
// the sticks and a line telling the tester what to do.
void BuildInterface(ravo_games::UIManager* ui, engine::Transform* root) {
  auto* main = Panel(root, "MainPanel", Color::clear(), true);
  ui->MainPanel = main;
  auto* timer = engine::CreateText(main->transform(), "TimerTxt", "", Vec2(0.5f, 1), Vec2(0, -30), Vec2(220, 70), 44);
  timer->alignment = engine::TextAnchor::MiddleCenter;
  ui->TimerTxt = timer;
  // Anchored to the top right corner, so the negative offsets move it inwards.
  ui->pauseButton = engine::CreateButton(main->transform(), "PauseButton", "II", Vec2(1, 1), Vec2(-30, -30),
                                         Vec2(90, 90))->gameObject();
  auto* hint = engine::CreateText(main->transform(), "Hint", "Showroom: tap drawers, pillows, lids and keys",
                                  Vec2(0.5f, 1), Vec2(0, -210), Vec2(680, 50), 28);
  hint->alignment = engine::TextAnchor::MiddleCenter;
  // The line is 680 units wide, nearly the whole canvas, and would otherwise take touches along
  // that strip.
  hint->raycastTarget = false;

  auto* controls = Panel(root, "MobileControllerPanel", Color::clear(), true);
  BuildMobileControls(controls->transform());
  ui->MobileControllerPanel = controls;

  // Created after the main and control panels, so that it lies over them once shown; it starts
  // hidden, as the end panel does.
  auto* pause = Panel(root, "PausePanel", Color(0, 0, 0, 0.7f), false);
  PanelButton(pause, "ContinueButton", "Continue", 60);
  PanelButton(pause, "MenuButton", "Menu", -70);
  ui->pausePanel = pause;
  auto* end = Panel(root, "EndPanel", Color(0.06f, 0.12f, 0.08f, 0.92f), false);
  PanelButton(end, "PlayAgainButton", "Play again", -60);
  ui->EndPanel = end;
}

void BuildSound(engine::AudioSource* playerSource) {
  auto* manager = engine::GameObject::Create("SoundManager")->AddComponent<ravo_games::SoundManager>();
  manager->PlayerAS = playerSource;
  manager->TulvoAS = engine::GameObject::Create("TulvoAS")->AddComponent<engine::AudioSource>();
  manager->EnviremmentAS = engine::GameObject::Create("EnviremmentAS")->AddComponent<engine::AudioSource>();
  // One known clip is looked up to learn which folder holds them all: its parent path is what gets
  // loaded. If the clip isn't found, the relative folder assets/audio is used instead.
  const std::string any = engine::FindAsset("audio/door_open.wav");
  manager->AudioClips = ravo_games::LoadSoundClips(
      any.empty() ? std::string("assets/audio") : std::filesystem::path(any).parent_path().string());
}

// One of each object along the walls, and four keys: in the top drawer, under
// the middle pillow, in the box and on the closet's shelf.
void BuildFurniture() {
  BuildExitDoor({Vec3(0, 0, kHalf), 0});
  BuildDoor({Vec3(-kHalf, 0, -1), 90});
  auto* closet = BuildCloset({Vec3(-3.6f, 0, kHalf - 0.75f), 0});
  // The chest's position is the middle of its front, and the yaw of -90 turns that front into the
  // room. From x = -5.4 its 0.45 m depth reaches -5.85, just short of the wall's inner face at
  // -5.9.
  auto* chest = BuildChest({Vec3(-kHalf + 0.6f, 0, 2.4f), -90});
  BuildMixedCabinet({Vec3(2.3f, 0, kHalf - 0.6f), 0});
  // Kept in a variable because UnderPillow below must work from the same settings the sofa was
  // built with, or the key would miss the pillow.
  const SofaPrefabSettings sofa;
  auto* couch = BuildSofa({Vec3(kHalf - 1.0f, 0, 0.5f), 90}, sofa);
  auto* box = BuildBox({Vec3(1.8f, 0, -1.0f), 200});

  // Key positions are local to the parent. Being a child of the drawer, this key slides out with
  // it; index 0 exists because the default chest has three drawers.
  BuildKey({Vec3(0.1f, 0.03f, 0), 20}, {ChestDrawer(chest, 0)->transform()});
  BuildKey({UnderPillow(sofa, 1) + Vec3(0, 0.005f, 0), -30}, {couch->transform()});
  // Inside marks the top surface of the closet's shelf, and 5 mm keep the key clear of the board.
  // It is found by name, so the name here must match the one the prefab gives.
  BuildKey({Vec3(0, 0.005f, 0), 70}, {closet->transform()->Find("Inside")});
  BuildKey({Vec3(0, 0.005f, 0), 10}, {box->transform()->Find("Inside")});
}

}  // namespace

void BuildObjectsScene() {
  const ShowroomAssets& assets = engine::Run::Current().State<ShowroomAssets>();
  ravo_games::SetUpGameWorld();
  BuildRoom();
  BuildFurniture();

  auto* player = BuildPlayer(assets.key, assets.player.controller);
  BuildSound(player->GetComponent<engine::AudioSource>());

  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("Canvas");
  // UIManager has to exist before the two builders below, which receive it to work on.
  auto* ui = canvas->gameObject()->AddComponent<ravo_games::UIManager>();
  BuildInterface(ui, canvas->transform());
  BuildInteractionHud(ui, canvas->transform());
  ui->invetory = player->GetComponent<ravo_games::Inventory>();

  auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<ravo_games::LevelManager>();
  // An empty marker: its transform alone tells the levels where the player starts.
  auto* start = engine::GameObject::Create("Showroom Start");
  start->transform()->setPosition(kStart);
  start->transform()->setEulerAngles(Vec3(0, kStartYaw, 0));
  // All six entries share the one marker and key count, so levels 0 to 5 play alike in this room.
  for (int i = 0; i < kLevels; ++i) levels->lvl.push_back({start->transform(), kNeededKeys, 600, false});
  levels->Player = player;

  // The detector gets the same Inventory as the interface, so both work from one key count.
  engine::GameObject::Create("KeyDetector")->AddComponent<ravo_games::KeyDetector>()->inventory =
      player->GetComponent<ravo_games::Inventory>();
}

}  // namespace scenes
