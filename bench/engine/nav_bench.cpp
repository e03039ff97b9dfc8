// Navigation costs: baking a 30 m x 30 m two-storey house, and one agent's
// per-frame move (walking, and re-targeted every frame as the chasing enemy is).

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/run.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "house_layout.h"

namespace {

void BM_NavBakeHouse(benchmark::State& state) {
  engine::Run run;
  bench_scene::House();
  for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Bake());
  state.counters["polygons"] = engine::NavMesh::PolygonCount();
  state.counters["colliders"] = static_cast<double>(run.ObjectCount());
}
BENCHMARK(BM_NavBakeHouse)->Unit(benchmark::kMillisecond);

void AgentFrames(benchmark::State& state, bool retargetEveryFrame) {
  engine::Run run;
  bench_scene::House();
  auto* enemy = engine::GameObject::Create("Enemy");
  enemy->transform()->setPosition({-12, 0, -12});
  auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
  engine::NavMesh::Bake();
  const engine::Vec3 ends[2] = {{12, 0, 12}, {-12, 0, -12}};
  int leg = 0;
  agent->SetDestination(ends[0]);
  int frame = 0;
  double animationMicros = 0;
  for (auto _ : state) {
    if (agent->remainingDistance() < 0.5f && !agent->pathPending()) agent->SetDestination(ends[leg ^= 1]);
    if (retargetEveryFrame) {
      // The player shuffling about near the end of the walk.
      const float wobble = 0.3f * std::sin(0.05f * static_cast<float>(++frame));
      agent->SetDestination(ends[leg] + engine::Vec3(wobble, 0, wobble));
    }
    run.Frame(1.0f / 60.0f);
    animationMicros += run.Profile().micros[static_cast<std::size_t>(engine::Phase::Animation)];
  }
  // The agents' own share of the frame: the Animation phase they move in.
  state.counters["agent_us"] = animationMicros / static_cast<double>(state.iterations());
}

// The same house and frames with the agent standing: the frame loop's own
// cost, to subtract from the two figures below.
void BM_FrameHouseAgentStanding(benchmark::State& state) {
  engine::Run run;
  bench_scene::House();
  engine::GameObject::Create("Enemy")->AddComponent<engine::NavMeshAgent>();
  engine::NavMesh::Bake();
  for (auto _ : state) run.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameHouseAgentStanding);

void BM_AgentFrame(benchmark::State& state) { AgentFrames(state, false); }
void BM_AgentFrameRetargeted(benchmark::State& state) { AgentFrames(state, true); }
BENCHMARK(BM_AgentFrame);
BENCHMARK(BM_AgentFrameRetargeted);

}  // namespace

BENCHMARK_MAIN();
