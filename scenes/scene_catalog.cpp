#include "scenes/scene_catalog.h"

#include "scenes/ads_setup.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"

namespace scenes {

void RegisterAll(engine::Run& run) {
  RegisterAdNetworks(run);
  run.RegisterScene(0, "Demo", BuildDemoScene);
  run.RegisterScene(1, "Game", BuildGameScene);
}

std::string DefaultSceneName() { return "Game"; }

}  // namespace scenes
