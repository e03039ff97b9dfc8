// The level flow of the level manager: the shortened opening, the passage to
// the next level, trying again and continuing after a game over.

#include "ads/controller/ads_controller.h"
#include "engine/anim/animator.h"
#include "game/framework/scene_manager.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/time_line_manager.h"
#include "game/level/ui_manager.h"

namespace ravo_games {

namespace {
constexpr float kTransactionSeconds = 1.5f;
constexpr const char* kTransactionState = "Transaction";
}  // namespace

engine::Routine LevelManager::Level01InitCoro(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (timeLineManager && timeLineManager->director) timeLineManager->director->Stop();
  if (transactionPanel) transactionPanel->SetActive(false);
  UIManager* ui = UIManager::Instance();
  // The tutorial goes when play begins, as after a cutscene; left up it would cover the joysticks.
  if (ui->TutoPanel) ui->TutoPanel->gameObject()->SetActive(false);
  ui->LaunchTimer(true);
  if (ui->MainPanel) ui->MainPanel->SetActive(true);
  ui->ActivateMC();
}

void LevelManager::NextLevel() {
  AC::AdsController::ShowInterstitial();
  if (transactionPanel) {
    if (!transactionPanel->activeInHierarchy()) transactionPanel->SetActive(true);
    if (auto* animator = transactionPanel->GetComponent<engine::Animator>()) {
      animator->setRuntimeController(runtimeController);
      animator->Play(kTransactionState);
    }
  }
  StartCoroutine(WaitForTransaction());
  if (Player)
    if (auto* inventory = Player->GetComponent<Inventory>(); inventory && inventory->key) inventory->key->count -= 1;
}

engine::Routine LevelManager::WaitForTransaction() {
  co_await engine::WaitForSeconds{kTransactionSeconds};
  if (transactionPanel) {
    if (auto* animator = transactionPanel->GetComponent<engine::Animator>()) animator->setRuntimeController(nullptr);
    transactionPanel->SetActive(false);
  }
  StartLevel();
  // Each level needs more keys than the last: its key panel is laid out afresh.
  if (auto* ui = engine::FindObjectOfType<UIManager>()) ui->InitKeyPanel();
}

void LevelManager::TryAgain() {
  ResetProgression();
  SceneManager::Instance()->Reload();
}

void LevelManager::Continue() {
  AC::AdsController::ShowInterstitial();
  ContinueAfterReward();
}

void LevelManager::ContinueAfterReward() {
  if (Player)
    if (auto* animator = Player->GetComponent<engine::Animator>()) animator->setEnabled(true);
}

}  // namespace ravo_games
