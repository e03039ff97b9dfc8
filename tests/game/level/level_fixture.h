#pragma once
// A small game scene for the level-flow tests: a player with its inventory,
// three levels with their start points, the transition panel, the interface
// panels and the two managers, registered as build index 1 ("Game") beside a
// menu (0) that has an interface manager of its own. The interface manager is
// made before the level manager, so only the execution order puts the level
// manager's start first.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "game/level/inventory.h"
#include "game/level/key.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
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

class LevelScene {
 public:
  static constexpr int kMenu = 0;
  static constexpr int kGame = 1;

  explicit LevelScene(keyhouse_test::TestRun& t) : t_(t), key_(std::make_shared<ravo_games::Key>()) {
    t_.run().RegisterScene(kMenu, "Menu", [] { engine::GameObject::Create("MenuUI")->AddComponent<ravo_games::UIManager>(); });
    t_.run().RegisterScene(kGame, "Game", [this] { Build(); });
  }

  /// Builds the game scene as a launch would; the first frame runs the start handlers.
  void Launch() {
    t_.run().LoadSceneNow(kGame);
    t_.Step();
  }

  /// Runs first in the scene build, so what it makes comes before everything else.
  std::function<void()> beforeBuild;

  ravo_games::LevelManager* levels() const { return levels_.Get(); }
  engine::GameObject* player() const { return player_.Get(); }
  engine::GameObject* transactionPanel() const { return transactionPanel_.Get(); }
  ravo_games::UIManager* ui() const { return ui_.Get(); }
  static engine::GameObject* Child(engine::GameObject* parent, int index) {
    return parent->transform()->GetChild(index)->gameObject();
  }
  /// Both on-screen controls shown.
  bool ControlsShown() const {
    auto* panel = ui_->MobileControllerPanel.Get();
    return Child(panel, 0)->activeSelf() && Child(panel, 1)->activeSelf();
  }
  ravo_games::Key& key() { return *key_; }
  engine::Transform* startPoint(int i) const { return startPoints_[i].Get(); }

 private:
  void Build() {
    if (beforeBuild) beforeBuild();
    player_ = engine::GameObject::Create("Player");
    player_->AddComponent<ravo_games::Inventory>()->key = key_;
    transactionPanel_ = engine::GameObject::Create("TransactionPanel");
    BuildInterface();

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
  }

  static engine::GameObject* Panel(const std::string& name, bool active, std::initializer_list<const char*> children = {}) {
    auto* o = engine::GameObject::Create(name);
    for (const char* child : children) engine::GameObject::Create(child, o->transform());
    o->SetActive(active);
    return o;
  }

  void BuildInterface() {
    auto* canvas = engine::GameObject::Create("Canvas");
    ui_ = canvas->AddComponent<ravo_games::UIManager>();
    ui_->MainPanel = Panel("MainPanel", false);
    ui_->GameOverPanel = Panel("GameOverPanel", false, {"ContinueButton", "TryAgainButton"});
    auto* controls = Panel("MobileControllerPanel", true, {"MoveJoystick", "LookJoystick"});
    for (auto* child : controls->transform()->children()) child->gameObject()->SetActive(false);
    ui_->MobileControllerPanel = controls;
    ui_->pauseButton = Panel("PauseButton", true);
    ui_->pausePanel = Panel("PausePanel", false, {"PauseContinueButton", "BackToMenuButton"});
    ui_->TutoPanel = Panel("TutoPanel", true)->transform();
    ui_->EndPanel = Panel("EndPanel", false, {"PlayAgainButton", "YouEscapedText"});
    ui_->invetory = player_->GetComponent<ravo_games::Inventory>();
  }

  keyhouse_test::TestRun& t_;
  std::shared_ptr<ravo_games::Key> key_;
  engine::WeakRef<ravo_games::LevelManager> levels_;
  engine::WeakRef<ravo_games::UIManager> ui_;
  engine::WeakRef<engine::GameObject> player_;
  engine::WeakRef<engine::GameObject> transactionPanel_;
  engine::WeakRef<engine::Transform> startPoints_[3];
};

}  // namespace level_test
