/*
 * Puts together the playable scene from the loaded house. The house comes first, since the enemy's
 * post, the hints and the levels draw on it; if it fails to load, an error screen ends the build.
 * The player follows, then sound and the enemy, then one canvas whose UIManager holds the panels
 * and texts. Towards the end come the cutscene director and the LevelManager, which receives the
 * levels, the player, the transition panel and the timeline manager. Order on the canvas matters:
 * later siblings are drawn over earlier ones and take taps first.
 */
#include "scenes/game_scene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/playable_director.h"
#include "engine/anim/timeline_asset.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/asset_paths.h"
#include "game/framework/game_world.h"
#include "game/framework/sound_clips.h"
#include "game/framework/sound_manager.h"
#include "game/level/difficulty.h"
#include "game/level/game_settings.h"
#include "game/level/inventory.h"
#include "game/level/key_detector.h"
#include "game/objects/tap_highlight.h"
#include "game/level/key.h"
#include "game/level/level_manager.h"
#include "game/level/time_line_manager.h"
#include "game/level/rewarded_continue.h"
#include "game/level/ui_manager.h"
#include "game/player/player_animation.h"
#include "scenes/character_portrait.h"
#include "scenes/enemy_post.h"
#include "scenes/game_scene_ads.h"
#include "scenes/hard_mode.h"
#include "scenes/hint_setup.h"
#include "scenes/prefabs/door_prefab.h"
#include "scenes/sound_cues.h"
#include "scenes/house_builder.h"
#include "scenes/house_render_rooms.h"
#include "scenes/house_setup.h"
#include "scenes/feedback_hud.h"
#include "scenes/hud_layout.h"
#include "scenes/interaction_hud.h"
#include "scenes/prefabs/mobile_controls_prefab.h"
#include "scenes/prefabs/player_prefab.h"
#include "scenes/settings_panel.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The transition panel rests transparent; its "Transaction" state fades it in
// and out again over the state's length.
class TransactionFade : public engine::StateBehaviour {
 public:
  // Entering and leaving both force alpha 0, so the panel is clear again even when the state is
  // left early.
  void OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo, int) override { Set(animator, 0); }
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo info, int) override {
    // Normalized time can run past 1, where the sine would turn negative, so it stops at 1. Over
    // the 1.5 s state, alpha is 0.71 at 0.375 s, 1 at 0.75 s and back to 0 at 1.5 s.
    const float t = info.normalizedTime < 1 ? info.normalizedTime : 1;
    Set(animator, std::sin(engine::Pi * t));
  }
  void OnStateExit(engine::Animator& animator, engine::AnimatorStateInfo, int) override { Set(animator, 0); }
  // Overwrites the alpha of the panel and of the graphics under it, inactive ones too. The list is
  // fetched again on each call because this behaviour sits in a controller that outlives the
  // scene, and pointers from an earlier load would dangle.
  void Set(engine::Animator& animator, float alpha) {
    animator.gameObject()->GetComponentsInChildren(graphics_, true);
    for (auto* graphic : graphics_) graphic->color.a = alpha;
  }

 private:
  std::vector<engine::Graphic*> graphics_;  // reused frame after frame
};

// Idle loops and carries no behaviour, so this controller leaves the alpha alone until Transaction
// plays; that state runs once for 1.5 s.
std::shared_ptr<engine::AnimatorController> TransactionController() {
  auto c = std::make_shared<engine::AnimatorController>("TransactionPanel");
  c->AddState("Idle", 1.0f, true);
  c->AddState("Transaction", 1.5f, false);
  c->AddBehaviour("Transaction", std::make_shared<TransactionFade>());
  return c;
}

// What the game scene shares across its loads, made once per run. The key
// counter lives outside every scene, so a reload does not reset it; the
// controller and the cutscene are plain data that every load plays alike.
struct GameAssets {
  std::shared_ptr<ravo_games::Key> key = std::make_shared<ravo_games::Key>();
  std::shared_ptr<engine::AnimatorController> transaction = TransactionController();
  ravo_games::PlayerAnimation player = ravo_games::MakePlayerAnimation();
};

// The sound manager with the shipped clips: the player's source is the one on
// the player; the enemy's and the surroundings' stand on their own objects.
void BuildSound(engine::AudioSource* playerSource) {
  auto* manager = engine::GameObject::Create("SoundManager")->AddComponent<ravo_games::SoundManager>();
  manager->PlayerAS = playerSource;
  // Gives the manager a source from the start; PostEnemy later swaps it for the enemy's own, so
  // BuildSound has to run first.
  manager->TulvoAS = engine::GameObject::Create("TulvoAS")->AddComponent<engine::AudioSource>();
  manager->EnviremmentAS = engine::GameObject::Create("EnviremmentAS")->AddComponent<engine::AudioSource>();
  // Looks up one known clip to learn which folder holds the sounds; LoadSoundClips then gets that
  // folder, or assets/audio when the search comes back empty.
  const std::string footsteps = engine::FindAsset("audio/footsteps.wav");
  manager->AudioClips =
      ravo_games::LoadSoundClips(footsteps.empty() ? std::string("assets/audio")
                                                   : std::filesystem::path(footsteps).parent_path().string());
}

// Stretch makes the panel follow its parent's size, so the 720 by 1280 given at creation is just a
// start. The `active` flag decides whether it shows at once.
engine::GameObject* Panel(engine::Transform* parent, const char* name, Color color, bool active) {
  auto* image = engine::CreateImage(parent, name, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(720, 1280), color);
  image->rectTransform()->Stretch();
  image->gameObject()->SetActive(active);
  return image->gameObject();
}

// The screen's safe area under `root`: the HUD's parent.
engine::Transform* SafeArea(engine::Transform* root) {
  // Clear and without raycasts, so it neither shows nor takes taps; it is there for its rectangle,
  // which keeps the HUD inside the safe area.
  auto* area = engine::CreateImage(root, "SafeArea", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(720, 1280), Color::clear());
  area->raycastTarget = false;
  area->rectTransform()->fitsSafeArea = true;
  return area->transform();
}

engine::Text* Title(engine::GameObject* panel, const char* name, const std::string& text, float y) {
  auto* t = engine::CreateText(panel->transform(), name, text, Vec2(0.5f, 0.5f), Vec2(0, y), Vec2(640, 90), 56);
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

engine::Button* Button(engine::GameObject* panel, const char* name, const char* label, float y) {
  return engine::CreateButton(panel->transform(), name, label, Vec2(0.5f, 0.5f), Vec2(0, y), Vec2(460, 96));
}

// `hud` is the safe area: what the player reads and touches during play;
// `root` the whole screen, for the panels that dim it.
void BuildInterface(ravo_games::UIManager* ui, engine::Transform* hud, engine::Transform* root) {
  // Starts hidden, and its full-size image takes no raycasts: otherwise, once shown, it could
  // swallow touches meant for what lies below.
  auto* main = Panel(hud, "MainPanel", Color::clear(), false);
  main->GetComponent<engine::Image>()->raycastTarget = false;
  ui->MainPanel = main;
  const HudLayout& layout = PortraitHud();
  ui->TimerPanel = engine::CreateImage(main->transform(), "TimerPanel", layout.timer.anchor, layout.timer.at,
                                       layout.timer.size, Color(0.08f, 0.09f, 0.12f, 0.7f))->gameObject();
  auto* timer = engine::CreateText(ui->TimerPanel->transform(), "TimerTxt", "00:00", Vec2(0.5f, 0.5f), Vec2(0, 0),
                                   layout.timer.size, 50);
  timer->alignment = engine::TextAnchor::MiddleCenter;
  ui->TimerTxt = timer;
  auto* pauseButton = engine::CreateButton(main->transform(), "PauseButton", "II", layout.pause.anchor,
                                           layout.pause.at, layout.pause.size);
  if (auto* label = pauseButton->GetComponentInChildren<engine::Text>()) label->fontSize = 48;
  ui->pauseButton = pauseButton->gameObject();

  // The panel itself is active while both sticks start hidden, so showing the controls means
  // activating the sticks. Their keys are bound from the side-step setting as it is stored when
  // the scene is built.
  auto* controls = Panel(hud, "MobileControllerPanel", Color::clear(), true);
  controls->GetComponent<engine::Image>()->raycastTarget = false;
  const MobileControls sticks = BuildMobileControls(controls->transform());
  BindStickKeys(sticks, ravo_games::GameSettings::Load().sideSteps);
  Place(*sticks.walk->rectTransform(), layout.walkStick);
  Place(*sticks.turn->rectTransform(), layout.turnStick);
  sticks.walk->gameObject()->SetActive(false);
  sticks.turn->gameObject()->SetActive(false);
  ui->MobileControllerPanel = controls;

  auto* tutorial = Panel(hud, "TutoPanel", Color::clear(), true);
  tutorial->GetComponent<engine::Image>()->raycastTarget = false;
  auto* hint = Title(tutorial, "TutoText", "Find the keys and open the exit door", 0);
  hint->fontSize = 34;
  Place(*hint->rectTransform(), layout.tutorial);
  ui->TutoPanel = tutorial->transform();

  auto* gameOver = Panel(root, "GameOverPanel", Color(0.05f, 0.0f, 0.0f, 0.8f), false);
  Title(gameOver, "GameOverText", "Caught!", 220);
  // The buttons say what they do: continue keeps the level, trying again starts the house over.
  Button(gameOver, "ContinueButton", "Continue this level", 0)->onClick.AddListener([ui] { ui->Continue(); });
  // The LevelManager is looked up on the tap, since it doesn't exist yet while the interface is
  // being built.
  Button(gameOver, "TryAgainButton", "Try again from level 1", -130)->onClick.AddListener([] {
    ravo_games::LevelManager::Instance()->TryAgain();
  });
  ui->GameOverPanel = gameOver;
  // The offer's button starts hidden; RewardedContinue holds both it and the UI manager, and a tap
  // goes to Watch.
  auto* offer = gameOver->AddComponent<ravo_games::RewardedContinue>();
  auto* watch = Button(gameOver, "WatchVideoButton", "Watch a video to continue", -260);
  watch->onClick.AddListener([offer] { offer->Watch(); });
  watch->gameObject()->SetActive(false);
  offer->offer = watch->gameObject();
  offer->ui = ui;

  auto* pause = Panel(root, "PausePanel", Color(0.0f, 0.0f, 0.0f, 0.7f), false);
  Button(pause, "ContinueButton", "Continue", 60);
  Button(pause, "MenuButton", "Menu", -70);
  Title(pause, "PauseText", "Paused", 240);
  ui->pausePanel = pause;

  auto* end = Panel(root, "EndPanel", Color(0.06f, 0.12f, 0.08f, 0.92f), false);
  Button(end, "PlayAgainButton", "Play again", -60);
  Title(end, "EndText", "You escaped!", 160);
  ui->EndPanel = end;
}

}  // namespace

void BuildGameScene() {
  const GameAssets& assets = engine::Run::Current().State<GameAssets>();
  ravo_games::SetUpGameWorld();
  const house::LoadResult& loaded = RunHouse();
  if (!loaded.house) {
    BuildHouseErrorScreen(loaded.errors);
    return;
  }
  // Hard: shorter countdowns, the house's noises heard, and its closets to hide in.
  const bool hard = ravo_games::ReadDifficulty() == ravo_games::Difficulty::Hard;
  // GamePrefabs gets the hard flag, so the difficulty shapes what is built. The result is kept
  // because the render rooms, hints, sound cues, cutscenes and levels are set up from the built
  // parts.
  const BuiltHouse built = BuildHouse(*loaded.house, GamePrefabs(*loaded.house, hard));
  SetUpRenderRooms(*loaded.house, built);
  BuildCharacterPortrait(Vec3(2.5f, 1.7f, 5.89f), 0);

  // The player has to exist before BuildSound, which takes its audio source, and before PostEnemy,
  // which needs it as the enemy's target.
  auto* player = BuildPlayer(assets.key, assets.player.controller);
  BuildSound(player->GetComponent<engine::AudioSource>());
  if (auto* eyes = player->GetComponentInChildren<engine::Camera>()) eyes->backgroundColor = loaded.house->fogColor;
  PostEnemy(player, HouseEnemyPost(*loaded.house), HouseEnemySight(*loaded.house));

  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("Canvas");
  auto* ui = canvas->gameObject()->AddComponent<ravo_games::UIManager>();
  engine::Transform* hud = SafeArea(canvas->transform());
  BuildInterface(ui, hud, canvas->transform());
  BuildInteractionHud(ui, hud);
  BuildFeedbackHud(ui, hud);
  FollowScreenTurns(hud);
  // The panels over play come after the play HUD, so they are drawn over the
  // door and closet buttons and take the taps on them.
  for (auto* panel : {ui->GameOverPanel.Get(), ui->pausePanel.Get(), ui->EndPanel.Get()})
    if (panel) panel->transform()->SetAsLastSibling();
  AddSettings(*ui, canvas->transform());
  AddHints(*ui, *loaded.house, built, *player);
  {
    std::vector<engine::GameObject*> leaves;
    // DoorLeaf picks the leaf from each door's root, since the cues take the leaves and not the
    // roots.
    for (const auto& [name, root] : built.doors) leaves.push_back(DoorLeaf(root));
    AddSoundCues(*ui, leaves);
  }
  // The same inventory goes to the interface and to the tap dispatcher below, so both work on one
  // set of items.
  ui->invetory = player->GetComponent<ravo_games::Inventory>();
  // The tap dispatcher: keys, drawers, doors, lids and pillows answer taps.
  engine::GameObject::Create("KeyDetector")->AddComponent<ravo_games::KeyDetector>()->inventory =
      player->GetComponent<ravo_games::Inventory>();
  engine::GameObject::Create("TapHighlight")->AddComponent<ravo_games::TapHighlight>();

  // Kept active but fully transparent and deaf to taps, so its Animator can play at any time. The
  // text needs alpha 0 as well, because Idle never sets it.
  auto* transaction = Panel(canvas->transform(), "TransactionPanel", Color(0, 0, 0, 0), true);
  transaction->GetComponent<engine::Image>()->raycastTarget = false;
  Title(transaction, "TransactionText", "Next level", 0)->color.a = 0;
  transaction->AddComponent<engine::Animator>();

  // The opening: a title over the room, then the hand-over to play. What it
  // shows sits under one object, which a served Skip hides.
  auto* opening = Panel(canvas->transform(), "Opening", Color::clear(), true);
  opening->GetComponent<engine::Image>()->raycastTarget = false;
  auto* intro = Title(opening, "IntroText", "Keyhouse", 300);
  intro->fontSize = 80;
  // Starts hidden; the director gets this object through the IntroText binding below.
  intro->gameObject()->SetActive(false);
  auto* cutscenes = engine::GameObject::Create("Cutscenes");
  auto* director = cutscenes->AddComponent<engine::PlayableDirector>();
  auto* timeLine = cutscenes->AddComponent<ravo_games::TimeLineManager>();
  timeLine->CutScenes = built.cutscenes;
  // Bindings and signals are matched by name, so these strings must agree with the track and
  // signal names in the timelines.
  director->SetBinding(kCutsceneCameraTrack, built.cutsceneCamera);
  director->SetBinding("IntroText", intro->gameObject());
  director->BindSignal("EndFirstCutScene", timeLine, &ravo_games::TimeLineManager::EndFirstCutScene);
  director->BindSignal("StopCutScene", timeLine, [](ravo_games::TimeLineManager& m) { m.StopCutScene(0); });
  ui->director = director;

  auto* manager = engine::GameObject::Create("LevelManager");
  auto* levels = manager->AddComponent<ravo_games::LevelManager>();
  // On hard the house's own factor scales the countdowns; a factor of 1 leaves them as they are.
  levels->lvl = HouseLevels(*loaded.house, built, hard ? loaded.house->hard.hardTimeOutFactor : 1.0f);
  if (hard) AddHardMode(*loaded.house, built, *player);
  levels->Player = player;
  levels->transactionPanel = transaction;
  levels->timeLineManager = timeLine;
  // The Animator on the transition panel was added without a controller; the LevelManager is given
  // the shared one here.
  levels->runtimeController = assets.transaction;
  WatchPlayerInHouse(*loaded.house, *levels);

  // The skip behaviour attaches to what BuildGameSceneAds returns, which must therefore not be
  // null. The call needs the opening, so it can't move above the block that creates it.
  AddSkipPanelBehaviour(*BuildGameSceneAds(canvas->transform(), opening));
}

}  // namespace scenes
