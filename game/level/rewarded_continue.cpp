#include "game/level/rewarded_continue.h"

#include "ads/controller/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/level/ui_manager.h"

namespace ravo_games {

void RewardedContinue::OnEnable() { Refresh(); }

void RewardedContinue::Update() {
  if (engine::Time::unscaledTime() >= nextCheck_) Refresh();
}

void RewardedContinue::Refresh() {
  nextCheck_ = engine::Time::unscaledTime() + kCheckPeriod;
  engine::GameObject* button = offer.Get();
  if (!button) return;
  // Without the key the network is never asked, so its trace stays as it was.
  const bool offered = AC::AdsController::ContinueByReward() && AC::AdsController::RewardReady();
  if (button->activeSelf() != offered) button->SetActive(offered);
}

void RewardedContinue::Watch() {
  engine::WeakRef<engine::GameObject> panel = gameObject();
  engine::WeakRef<UIManager> interface = ui;
  // The network keeps the latest callback and may call it later: it continues
  // only the game over it was offered on, while that panel is still up.
  AC::AdsController::ShowReward([panel, interface] {
    engine::GameObject* shown = panel.Get();
    UIManager* target = interface.Get();
    if (shown && shown->activeSelf() && target) target->ContinueAfterReward();
  });
  if (engine::GameObject* button = offer.Get()) button->SetActive(false);
}

}  // namespace ravo_games
