#pragma once
// A small game scene for the level-flow tests: a player with its inventory,
// three levels with their start points, the transition panel, the interface
// panels and the two managers, registered as build index 1 ("Game") beside a
// menu (0) that has an interface manager of its own. The interface manager is
// made before the level manager, so only the execution order puts the level
// manager's start first.
//
// Cutscenes: level 0 opens with an 8 s cutscene whose markers note the opening
// as seen at 7 s and hand over to play at its end; level 2 with a 3 s one that
// hands over at its end; level 1 has none. The transition panel's animator and
// the player's animator run small controllers.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "game/framework/game_event_manager.h"
#include "game/level/inventory.h"
#include "game/level/key.h"
#include "game/level/level_manager.h"
#include "game/level/time_line_manager.h"
#include "game/level/ui_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_run.h"

namespace level_test {

struct LevelSpec {
  engine::Vec3 start;
  float yaw;
  int neededKeys;
  int timeOut;
  bool hasCutScene;
};

// Level 0 and 1 need the same keys, so the door can be asked twice in a row.
inline const LevelSpec kLevels[] = {
    {{1, 0, 2}, 0, 3, 90, true},
    {{10, 0, -4}, 90, 3, 30, false},
    {{-7, 3, 5}, 180, 2, 100, true},
};

// Counts the time-outs raised on the scene's event bus from Listen on.
struct TimeOutCounter {
  int raised = 0;
  void Listen() {
    ravo_games::GameEventManager::Instance()->onTimeOut.Add([this] { ++raised; });
  }
};

class LevelScene {
 public:
  static constexpr int kMenu = 0;
  static constexpr int kGame = 1;

  explicit LevelScene(keyhouse_test::TestRun& t) : t_(t), key_(std::make_shared<ravo_games::Key>()) {
    t_.run().RegisterScene(kMenu, "Menu", [this] { BuildMenu(); });
    t_.run().RegisterScene(kGame, "Game", [this] { Build(); });
  }

  /// Builds the game scene as a launch would; the first frame runs the start handlers.
  void Launch() {
    t_.run().LoadSceneNow(kGame);
    t_.Step();
  }
  /// Launch with `storedLevel` as the stored level ("currentLevelId"), as a later session would.
  void LaunchAt(int storedLevel) {
    engine::PlayerPrefs::SetInt("currentLevelId", storedLevel);
    Launch();
  }

  /// Runs first in the scene build, so what it makes comes before everything else.
  std::function<void()> beforeBuild;

  ravo_games::LevelManager* levels() const { return levels_.Get(); }
  engine::GameObject* player() const { return player_.Get(); }
  engine::GameObject* transactionPanel() const { return transactionPanel_.Get(); }
  static constexpr double kOpeningSeconds = 8.0;
  static constexpr double kAtticSeconds = 3.0;

  ravo_games::UIManager* ui() const { return ui_.Get(); }
  engine::PlayableDirector* director() const { return director_.Get(); }
  ravo_games::TimeLineManager* timeLine() const { return timeLine_.Get(); }
  engine::Animator* playerAnimator() const { return playerAnimator_.Get(); }
  engine::Animator* transactionAnimator() const { return transactionAnimator_.Get(); }
  /// Name of the cutscene the director is playing, or "" when it stands still.
  std::string Playing() const {
    auto* d = director_.Get();
    return d && d->state() == engine::PlayState::Playing && d->playableAsset() ? d->playableAsset()->name() : "";
  }
  static engine::GameObject* Child(engine::GameObject* parent, int index) {
    return parent->transform()->GetChild(index)->gameObject();
  }
  /// Both on-screen controls shown.
  bool ControlsShown() const {
    auto* panel = ui_->MobileControllerPanel.Get();
    return Child(panel, 0)->activeSelf() && Child(panel, 1)->activeSelf();
  }
  ravo_games::Key& key() { return *key_; }
  /// Clicks the button on `object` as the pointer would (interactable and enabled rules apply).
  static void Click(engine::GameObject* object) { object->GetComponent<engine::Button>()->Press(); }
  /// Text of the countdown display.
  std::string TimerText() const { return ui_->TimerTxt->text; }
  engine::Transform* startPoint(int i) const { return startPoints_[i].Get(); }

 private:
  void Build() {
    if (beforeBuild) beforeBuild();
    player_ = engine::GameObject::Create("Player");
    player_->AddComponent<ravo_games::Inventory>()->key = key_;
    playerAnimator_ = player_->AddComponent<engine::Animator>();
    playerAnimator_->setRuntimeController(PlayerController());
    transactionPanel_ = engine::GameObject::Create("TransactionPanel");
    transactionAnimator_ = transactionPanel_->AddComponent<engine::Animator>();
    BuildInterface();
    BuildCutScenes();

    auto* manager = engine::GameObject::Create("LevelManager");
    levels_ = manager->AddComponent<ravo_games::LevelManager>();
    for (int i = 0; i < 3; ++i) {
      const LevelSpec& spec = kLevels[i];
      auto* point = engine::GameObject::Create("Start" + std::to_string(i));
      point->transform()->setPosition(spec.start);
      point->transform()->setEulerAngles(engine::Vec3(0, spec.yaw, 0));
      startPoints_[i] = point->transform();
      levels_->lvl.push_back({point->transform(), spec.neededKeys, spec.timeOut, spec.hasCutScene});
    }
    levels_->Player = player_.Get();
    levels_->transactionPanel = transactionPanel_.Get();
    levels_->timeLineManager = timeLine_.Get();
    levels_->runtimeController = TransactionController();
  }

  static std::shared_ptr<engine::AnimatorController> PlayerController() {
    auto c = std::make_shared<engine::AnimatorController>("Player");
    c->AddState("Idle", 1.0f, true);
    return c;
  }
  static std::shared_ptr<engine::AnimatorController> TransactionController() {
    auto c = std::make_shared<engine::AnimatorController>("TransactionPanel");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Transaction", 1.5f, false);
    return c;
  }

  void BuildCutScenes() {
    auto* object = engine::GameObject::Create("Cutscenes");
    director_ = object->AddComponent<engine::PlayableDirector>();
    timeLine_ = object->AddComponent<ravo_games::TimeLineManager>();
    auto opening = std::make_shared<engine::TimelineAsset>("Opening", kOpeningSeconds);
    opening->AddMarker(7.0, "EndFirstCutScene");
    opening->AddMarker(kOpeningSeconds, "StopCutScene");
    auto attic = std::make_shared<engine::TimelineAsset>("Attic", kAtticSeconds);
    attic->AddMarker(kAtticSeconds, "StopCutScene");
    timeLine_->CutScenes = {opening, std::make_shared<engine::TimelineAsset>("Unused", 1.0), attic};
    director_->BindSignal("EndFirstCutScene", timeLine_.Get(), &ravo_games::TimeLineManager::EndFirstCutScene);
    director_->BindSignal("StopCutScene", timeLine_.Get(),
                          [](ravo_games::TimeLineManager& m) { m.StopCutScene(0); });
    ui_->director = director_.Get();
  }

  static engine::GameObject* Panel(engine::Transform* parent, const std::string& name, bool active) {
    auto* o = engine::CreateImage(parent, name, {0.5f, 0.5f}, {0, 0}, {720, 1280}, engine::Color(0, 0, 0, 0.6f))
                  ->gameObject();
    o->SetActive(active);
    return o;
  }
  static engine::Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& label) {
    return engine::CreateButton(parent->transform(), name, label, {0.5f, 0.5f}, {0, 0}, {300, 90});
  }

  // The menu has an interface manager too, with a pause button that must stay unwired.
  void BuildMenu() {
    auto* canvas = engine::CreateCanvas("MenuCanvas");
    ui_ = canvas->gameObject()->AddComponent<ravo_games::UIManager>();
    ui_->pauseButton = AddButton(canvas->gameObject(), "PauseButton", "II")->gameObject();
  }

  // The interface as the game scene lays it out: panels hidden until play
  // begins, both joysticks hidden, the tutorial shown.
  void BuildInterface() {
    auto* canvas = engine::CreateCanvas("Canvas");
    engine::CreateEventSystem();
    ui_ = canvas->gameObject()->AddComponent<ravo_games::UIManager>();
    engine::Transform* root = canvas->transform();

    auto* main = Panel(root, "MainPanel", false);
    ui_->MainPanel = main;
    ui_->TimerTxt = engine::CreateText(main->transform(), "TimerTxt", "", {0.5f, 1}, {0, -40}, {200, 60});
    ui_->pauseButton = AddButton(main, "PauseButton", "II")->gameObject();

    auto* gameOver = Panel(root, "GameOverPanel", false);
    ui_->GameOverPanel = gameOver;
    auto* ui = ui_.Get();
    AddButton(gameOver, "ContinueButton", "Continue")->onClick.AddListener([ui] { ui->Continue(); });
    AddButton(gameOver, "TryAgainButton", "Try again")->onClick.AddListener([] {
      ravo_games::LevelManager::Instance()->TryAgain();
    });

    auto* controls = engine::CreateImage(root, "MobileControllerPanel", {0.5f, 0}, {0, 0}, {720, 400},
                                         engine::Color::clear())->gameObject();
    engine::CreateJoystick(controls->transform(), "MoveJoystick", {0, 0}, {40, 40}, 240)->gameObject()->SetActive(false);
    engine::CreateJoystick(controls->transform(), "LookJoystick", {1, 0}, {-40, 40}, 240)->gameObject()->SetActive(false);
    ui_->MobileControllerPanel = controls;

    auto* pause = Panel(root, "PausePanel", false);
    AddButton(pause, "PauseContinueButton", "Continue");
    AddButton(pause, "BackToMenuButton", "Menu");
    ui_->pausePanel = pause;

    ui_->TutoPanel = Panel(root, "TutoPanel", true)->transform();

    auto* end = Panel(root, "EndPanel", false);
    AddButton(end, "PlayAgainButton", "Play again");
    engine::CreateText(end->transform(), "EndText", "You escaped!", {0.5f, 0.5f}, {0, 200}, {600, 100});
    ui_->EndPanel = end;
    ui_->invetory = player_->GetComponent<ravo_games::Inventory>();
  }

  keyhouse_test::TestRun& t_;
  std::shared_ptr<ravo_games::Key> key_;
  engine::WeakRef<ravo_games::LevelManager> levels_;
  engine::WeakRef<ravo_games::UIManager> ui_;
  engine::WeakRef<engine::PlayableDirector> director_;
  engine::WeakRef<ravo_games::TimeLineManager> timeLine_;
  engine::WeakRef<engine::Animator> playerAnimator_;
  engine::WeakRef<engine::Animator> transactionAnimator_;
  engine::WeakRef<engine::GameObject> player_;
  engine::WeakRef<engine::GameObject> transactionPanel_;
  engine::WeakRef<engine::Transform> startPoints_[3];
};

/// The player stands on level `level`'s start point, facing its way.
inline void ExpectAtStart(const LevelScene& scene, int level) {
  const engine::Transform* player = scene.player()->transform();
  const engine::Transform* start = scene.startPoint(level);
  EXPECT_NEAR(glm::distance(player->position(), start->position()), 0.0f, 1e-5f);
  EXPECT_NEAR(engine::Angle(player->forward(), start->forward()), 0.0f, 1e-3f);
}

}  // namespace level_test
