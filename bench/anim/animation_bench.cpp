// Frame cost of the Animation phase: animators whose states carry a behaviour
// that sets a parameter every frame (as the player's abilities do), and
// directors playing a cutscene with a camera path and many markers.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"
#include "engine/core/run.h"

namespace {

// Writes the parameter on every update, even when its value stays the same, so the cost of setting
// it is part of each measured frame.
class Toggle : public engine::StateBehaviour {
 public:
  void OnStateUpdate(engine::Animator& a, engine::AnimatorStateInfo info, int) override {
    a.SetBool("Move", info.normalizedTime > 0.5f);
  }
};

// All animators share one controller and its two behaviours, so the argument scales the number of
// animators, not of state graphs.
void BM_AnimatorsStep(benchmark::State& state) {
  engine::Run run;
  auto c = std::make_shared<engine::AnimatorController>("Walker");
  for (const char* p : {"Move", "Jump", "Rotate", "ClimbStair"}) c->AddParameter(p);
  c->AddState("Idle", 1.0f, true);
  c->AddState("Walk", 0.8f, true);
  c->AddTransition("Idle", "Walk", {{"Move", true}});
  c->AddTransition("Walk", "Idle", {{"Move", false}}, 0.9f);
  c->AddBehaviour("Idle", std::make_shared<Toggle>());
  c->AddBehaviour("Walk", std::make_shared<Toggle>());
  for (int i = 0; i < state.range(0); ++i)
    engine::GameObject::Create("Walker")->AddComponent<engine::Animator>()->setRuntimeController(c);
  // One frame outside the loop keeps first-frame work out of the timing.
  run.Frame(1.0f / 60.0f);
  for (auto _ : state) run.Frame(1.0f / 60.0f);
  state.counters["animation us/frame"] = run.Profile().micros[static_cast<std::size_t>(engine::Phase::Animation)];
}
BENCHMARK(BM_AnimatorsStep)->Arg(1)->Arg(100);

void BM_DirectorStep(benchmark::State& state) {
  engine::Run run;
  // The huge length keeps the director playing however many iterations run.
  auto asset = std::make_shared<engine::TimelineAsset>("Fly", 1e9);
  for (int k = 0; k < 20; ++k)
    asset->AddCameraKey("Camera", k, engine::Vec3(static_cast<float>(k), 2, 0), engine::Quat(1, 0, 0, 0));
  // Markers lie from 0 to 19.9 s, as the camera keys lie from 0 to 19 s. At 60 frames a second
  // both are behind after about 1200 frames, so longer runs also measure frames with nothing left
  // to fire.
  for (int m = 0; m < 200; ++m) asset->AddMarker(m * 0.1, "Tick");
  auto* director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
  director->SetBinding("Camera", engine::GameObject::Create("Camera"));
  long ticks = 0;
  // Bound before Play, so that the marker at time 0 has its handler in place.
  director->BindSignal("Tick", [&ticks] { ++ticks; });
  director->setPlayableAsset(asset);
  director->Play();
  for (auto _ : state) run.Frame(1.0f / 60.0f);
  state.counters["markers fired"] = static_cast<double>(ticks);
}
BENCHMARK(BM_DirectorStep);

}  // namespace
