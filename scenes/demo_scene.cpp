#include "scenes/demo_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "scenes/ads_setup.h"

namespace scenes {

namespace {
// Spins its object and reports once a second, so a headless run shows frames,
// routines and time advancing.
class DemoSpinner : public engine::Component {
 public:
  void Start() override { StartCoroutine(Report()); }
  void Update() override { transform()->Rotate(engine::Vec3(0, 90.0f * engine::Time::deltaTime(), 0)); }

 private:
  engine::Routine Report() {
    for (int second = 1;; ++second) {
      co_await engine::WaitForSeconds{1.0f};
      engine::Log::Info("Demo: " + std::to_string(second) + " s, frame " +
                        std::to_string(engine::Time::frameCount()));
    }
  }
};
}  // namespace

void BuildDemoScene() {
  auto* cube = engine::GameObject::Create("Cube");
  cube->AddComponent<DemoSpinner>();
  BuildAdsLoader();
}

}  // namespace scenes
