#include "scenes/scene_catalog.h"

#include "scenes/ad_networks.h"
#include "scenes/demo_scene.h"

namespace scenes {

void RegisterAll(engine::Run& run) {
  RegisterAdNetworkAdapters(run);
  run.RegisterScene(0, "Demo", BuildDemoScene);
}

std::string DefaultSceneName() { return "Demo"; }

}  // namespace scenes
