/*
 * Registers the ad networks and then the scenes with a run, tying each build index and name to the
 * function that builds the scene.
 */
#include "scenes/scene_catalog.h"

#include "scenes/ads_setup.h"
#include "scenes/ads_test_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/objects_scene.h"

namespace scenes {

void RegisterAll(engine::Run& run) {
  RegisterAdNetworks(run);
  run.RegisterScene(0, "Menu", BuildMenuScene);
  run.RegisterScene(1, "Game", BuildGameScene);
  run.RegisterScene(2, "AC_TestScene", BuildAdsTestScene);
  run.RegisterScene(3, "Demo", BuildDemoScene);
  run.RegisterScene(4, "Objects", BuildObjectsScene);
  // Nothing at all: what starting the engine alone costs (bench_startup).
  run.RegisterScene(5, "Empty", [] {});
}

// Has to match a name registered above; this one is the scene at index 0.
std::string DefaultSceneName() { return "Menu"; }

}  // namespace scenes
