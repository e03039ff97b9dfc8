// Cost of reading a manager's Instance as the scene grows: it must not grow.

#include <benchmark/benchmark.h>

#include "engine/core/run.h"
#include "game/framework/game_event_manager.h"

namespace {

class Prop : public engine::Component {};

void BM_InstanceRead(benchmark::State& state) {
  engine::Run run;
  {
    engine::Construction batch;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Prop")->AddComponent<Prop>();
    engine::GameObject::Create("Bus")->AddComponent<ravo_games::GameEventManager>();
  }
  for (auto _ : state) benchmark::DoNotOptimize(ravo_games::GameEventManager::Instance());
  state.counters["objects"] = static_cast<double>(run.ObjectCount());
}
BENCHMARK(BM_InstanceRead)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
