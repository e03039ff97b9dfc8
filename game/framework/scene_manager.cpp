/*
 * Reload passes the active build index through FadeToScene, so a restart also asks for an
 * interstitial before the load is requested.
 */
#include "game/framework/scene_manager.h"

#include "ads/controller/ads_controller.h"

namespace ravo_games {

void SceneManager::FadeToScene(std::int32_t index) {
  AC::AdsController::ShowInterstitial();
  engine::Run::Current().RequestSceneLoad(index);
}

std::int32_t SceneManager::CurrentSceneIndex() { return engine::Run::Current().Scenes().ActiveBuildIndex(); }

void SceneManager::Reload() { FadeToScene(CurrentSceneIndex()); }

}  // namespace ravo_games
