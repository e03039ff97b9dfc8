#include "scenes/scene_catalog.h"

#include "scenes/ads_setup.h"
#include "scenes/demo_scene.h"

namespace scenes {

void RegisterAll(engine::Run& run) {
  RegisterAdNetworks(run);
  run.RegisterScene(0, "Demo", BuildDemoScene);
}

std::string DefaultSceneName() { return "Demo"; }

}  // namespace scenes
