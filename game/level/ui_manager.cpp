/*
 * Wires the buttons of the game scene and switches its panels as play pauses, fails, goes on or
 * ends. Start adds the click listeners, except in the menu scene, and the handlers then act on
 * LevelManager, the engine's time scale and the countdowns. Panel references are tested before
 * use, so one left unset is passed over. Pause, OnApplicationPause and PanelOverPlay share
 * _isPaused.
 */
#include "game/level/ui_manager.h"

#include "ads/controller/ads_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "game/level/level_manager.h"

namespace ravo_games {

namespace {
void SetActive(const engine::WeakRef<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
}  // namespace

void UIManager::Start() {
  if (SceneManager::Instance()->CurrentSceneIndex() == SceneManager::kMenuScene) return;
  InitDoorEvents();
  InitKeyPanel();
  InitKeyEvents();
  InitClosetEvents();
  HideDoorHandler();
  AddClick(pauseButton.Get(), "pauseButton", [this] { Pause(); });
  AddClick(Child(pausePanel.Get(), 0), "pausePanel child 0", [this] { PausePanelContinue(); });
  AddClick(Child(pausePanel.Get(), 1), "pausePanel child 1", [this] { PausePanelBackToMenu(); });
  AddClick(Child(EndPanel.Get(), 0), "EndPanel child 0", [] { LevelManager::Instance()->TryAgain(); });
}

// A null parent or an index outside its children gives null, which SetChildActive ignores and
// AddClick turns into a logged warning.
engine::GameObject* UIManager::Child(engine::GameObject* parent, int index) {
  if (!parent || index < 0 || index >= parent->transform()->childCount()) return nullptr;
  return parent->transform()->GetChild(index)->gameObject();
}

void UIManager::SetChildActive(engine::GameObject* parent, int index, bool value) {
  if (engine::GameObject* child = Child(parent, index)) child->SetActive(value);
}

void UIManager::AddClick(engine::GameObject* object, const char* what, std::function<void()> fn) {
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Warning(std::string("UIManager: ") + what + " has no button");
    return;
  }
  button->onClick.AddListener(std::move(fn));
}

void UIManager::Pause() {
  // The countdowns wait in game time, so a scale of 0 holds them as well.
  if (!_isPaused) engine::Time::setTimeScale(0.0f);
  SetActive(pausePanel, true);
  _isPaused = !_isPaused;
}

void UIManager::OnApplicationPause(bool paused) {
  // Only during play: the pause button is on the interface panel, shown when play begins.
  if (!paused || _isPaused || !MainPanel || !MainPanel->activeInHierarchy()) return;
  if (SceneManager::Instance()->CurrentSceneIndex() == SceneManager::kMenuScene) return;
  Pause();
}

// The flag counts beside the panels, so play is still covered when the pause is on but pausePanel
// itself is hidden.
bool UIManager::PanelOverPlay() const {
  auto shown = [](const engine::WeakRef<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  return _isPaused || shown(pausePanel) || shown(GameOverPanel) || shown(EndPanel);
}

void UIManager::PausePanelContinue() {
  SetActive(pausePanel, false);
  engine::Time::setTimeScale(1.0f);
  _isPaused = false;
}

void UIManager::PausePanelBackToMenu() {
  SetActive(pausePanel, false);
  engine::Time::setTimeScale(1.0f);
  LevelManager::Instance()->ResetProgression();
  SceneManager::Instance()->FadeToScene(SceneManager::kMenuScene);
}

void UIManager::GameOver() {
  AC::AdsController::ShowInterstitial();
  SetActive(GameOverPanel, true);
  ActivateMC();
}

void UIManager::ActivateMC() {
  SetChildActive(MobileControllerPanel.Get(), 0, true);
  SetChildActive(MobileControllerPanel.Get(), 1, true);
}

void UIManager::Continue() {
  LevelManager::Instance()->Continue();
  ResumeAfterGameOver();
}

void UIManager::ContinueAfterReward() {
  LevelManager::Instance()->ContinueAfterReward();
  ResumeAfterGameOver();
}

void UIManager::ResumeAfterGameOver() {
  SetActive(GameOverPanel, false);
  ActivateMC();
  // The new countdown runs beside those still going, and the display follows the one with the
  // fewest seconds: a new 35 s beside one with 20 s left leaves the display on 20.
  LaunchTimer(false);
}

void UIManager::ShowEndPanel() {
  // Nothing may run out on the end screen: a time-out would send the enemy hunting.
  for (auto& handle : _countdowns) StopCoroutine(handle);
  _countdowns.clear();
  // A stopped Timer never reaches the line that erases its own clock. A clock left here would make
  // DueFirst refuse the display to a later countdown with more seconds left.
  _clocks.clear();
  SetActive(MainPanel, false);
  SetActive(GameOverPanel, false);
  if (TutoPanel) TutoPanel->gameObject()->SetActive(false);
  SetChildActive(MobileControllerPanel.Get(), 0, false);
  SetChildActive(MobileControllerPanel.Get(), 1, false);
  SetActive(EndPanel, true);
}

}  // namespace ravo_games
