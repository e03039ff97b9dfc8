// The level flow of the level manager: trying again after a game over.

#include "game/framework/scene_manager.h"
#include "game/level/level_manager.h"

namespace ravo_games {

void LevelManager::TryAgain() {
  ResetProgression();
  SceneManager* scenes = SceneManager::Instance();
  scenes->FadeToScene(scenes->CurrentSceneIndex());
}

}  // namespace ravo_games
