#pragma once
// The only way the game changes scene. Every change asks the advertising layer
// for an interstitial first, so the advert breaks fall on the passages between
// the menu and the game and on every restart. Build index 0 is the menu scene,
// 1 the game scene.

#include <cstdint>

#include "game/framework/singlton.h"

namespace ravo_games {

class SceneManager : public Singlton<SceneManager> {
 public:
  static constexpr std::int32_t kMenuScene = 0;
  static constexpr std::int32_t kGameScene = 1;

  /// Asks for an interstitial, then requests the scene with this build index;
  /// the load happens at the end of the current frame. No fade, no waiting.
  void FadeToScene(std::int32_t index);
  /// Build index of the active scene.
  std::int32_t CurrentSceneIndex();
  /// FadeToScene of the active scene (the stored level is left as it is).
  void Reload();
};

}  // namespace ravo_games
