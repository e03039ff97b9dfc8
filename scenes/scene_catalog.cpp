#include "scenes/scene_catalog.h"

#include "scenes/ads_setup.h"
#include "scenes/ads_test_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"

namespace scenes {

void RegisterAll(engine::Run& run) {
  RegisterAdNetworks(run);
  run.RegisterScene(0, "Menu", BuildMenuScene);
  run.RegisterScene(1, "Game", BuildGameScene);
  run.RegisterScene(2, "AC_TestScene", BuildAdsTestScene);
  run.RegisterScene(3, "Demo", BuildDemoScene);
}

std::string DefaultSceneName() { return "Menu"; }

}  // namespace scenes
