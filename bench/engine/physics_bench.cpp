// Physics costs in a scene of 500 static boxes: one ray cast (alone, and after
// an unrelated object moved), one overlap sphere of radius 10, one fixed step
// (alone, and with the game's moving set).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/core/ray.h"
#include "engine/core/run.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "house_layout.h"

namespace {

/// 500 static boxes, synced, and 1024 horizontal rays through the house volume,
/// handed out in turn.
class QueryField {
 public:
  QueryField() {
    bench_scene::ScatterBoxes(500);
    engine::Physics::SyncTransforms();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> xz(-14, 14), y(0.2f, 5.8f), angle(0, 6.2831853f);
    for (auto& r : rays_) {
      const float a = angle(rng);
      r = engine::Ray({xz(rng), y(rng), xz(rng)}, {std::sin(a), 0, std::cos(a)});
    }
  }
  const engine::Ray& Next() { return rays_[next_++ % rays_.size()]; }

 private:
  engine::Run run_;
  std::array<engine::Ray, 1024> rays_;
  std::size_t next_ = 0;
};

/// A counter shown as its total over the benchmark's iterations.
benchmark::Counter PerIteration(double total) { return {total, benchmark::Counter::kAvgIterations}; }

/// Microseconds the last frame spent in the Physics phase.
double PhysicsMicros(const engine::Run& run) {
  return run.Profile().micros[static_cast<std::size_t>(engine::Phase::Physics)];
}

void BM_Raycast500(benchmark::State& state) {
  QueryField field;
  int hits = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    const engine::Ray& r = field.Next();
    hits += engine::Physics::Raycast(r.origin, r.direction, hit, 50.0f);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = PerIteration(hits);
}
BENCHMARK(BM_Raycast500);

// The same rays with another object moved before each, as the camera moves
// every frame: each query first checks every collider for a move.
void BM_Raycast500AfterAMove(benchmark::State& state) {
  QueryField field;
  auto* camera = engine::GameObject::Create("Camera");
  float x = 0;
  int hits = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    camera->transform()->setPosition({x += 0.001f, 1.6f, 0});
    const engine::Ray& r = field.Next();
    hits += engine::Physics::Raycast(r.origin, r.direction, hit, 50.0f);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = PerIteration(hits);
}
BENCHMARK(BM_Raycast500AfterAMove);

void BM_OverlapSphere500(benchmark::State& state) {
  QueryField field;
  std::size_t found = 0;
  for (auto _ : state) {
    auto result = engine::Physics::OverlapSphere(field.Next().origin, 10.0f);
    found += result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["colliders"] = PerIteration(static_cast<double>(found));
}
BENCHMARK(BM_OverlapSphere500);

void BM_PhysicsStep500Static(benchmark::State& state) {
  engine::Run run;
  bench_scene::ScatterBoxes(500);
  run.Frame(engine::Time::fixedDeltaTime);
  double micros = 0;
  for (auto _ : state) {
    run.Frame(engine::Time::fixedDeltaTime);  // exactly one step a frame
    micros += PhysicsMicros(run);
  }
  state.counters["step_us"] = PerIteration(micros);
}
BENCHMARK(BM_PhysicsStep500Static);

// The same frames with the time scale at 0: what the frame loop itself costs,
// to subtract from the step figures above.
void BM_FrameWithoutStep500(benchmark::State& state) {
  engine::Run run;
  bench_scene::ScatterBoxes(500);
  run.Frame(engine::Time::fixedDeltaTime);
  engine::Time::setTimeScale(0);
  for (auto _ : state) run.Frame(engine::Time::fixedDeltaTime);
}
BENCHMARK(BM_FrameWithoutStep500);

// The moving set of a level: a walking player (box body and 26 contact
// spheres), 20 doors with kinematic bodies and two trigger volumes each,
// 10 resting pillows and a lid on a hinge.
void BM_PhysicsStep500WithGameBodies(benchmark::State& state) {
  engine::Run run;
  bench_scene::ScatterBoxes(500);
  bench_scene::Block({0, -0.5f, 0}, {40, 1, 40});
  auto* player = bench_scene::Block({0, 1, 0}, {0.5f, 1.8f, 0.5f});
  player->AddComponent<engine::Rigidbody>()->setFreezeRotation(true);
  for (int i = 0; i < 26; ++i) {
    auto* s = engine::GameObject::Create("Sphere", player->transform());
    s->transform()->setLocalPosition({0, -0.9f + 0.07f * static_cast<float>(i), 0.25f});
    s->AddComponent<engine::SphereCollider>()->setRadius(0.05f);
  }
  for (int d = 0; d < 20; ++d) {
    auto* door = bench_scene::Block({-14.0f + 1.4f * static_cast<float>(d), 1, 10}, {1, 2, 0.1f});
    door->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    for (int side = 0; side < 2; ++side) {
      auto* way = bench_scene::Block({0, 0, 0}, {2, 0.1f, 1.8f});
      way->transform()->SetParent(door->transform(), false);
      way->transform()->setLocalPosition({0, -1, side ? 1.0f : -1.0f});
      way->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    }
  }
  for (int p = 0; p < 10; ++p)
    bench_scene::Block({-5.0f + static_cast<float>(p), 0.2f, -10}, {0.6f, 0.2f, 0.6f})
        ->AddComponent<engine::Rigidbody>();
  auto* lid = bench_scene::Block({5, 0.6f, -5}, {1, 0.1f, 1});
  lid->AddComponent<engine::Rigidbody>();
  lid->AddComponent<engine::HingeJoint>()->setAnchor({0, 0, -0.5f});
  for (int i = 0; i < 100; ++i) run.Frame(engine::Time::fixedDeltaTime);  // settle
  float x = 0;
  double micros = 0;
  for (auto _ : state) {
    x += 0.02f;
    player->transform()->setPosition({std::fmod(x, 20.0f) - 10, player->transform()->position().y, 9});
    run.Frame(engine::Time::fixedDeltaTime);
    micros += PhysicsMicros(run);
  }
  state.counters["step_us"] = PerIteration(micros);
}
BENCHMARK(BM_PhysicsStep500WithGameBodies);

}  // namespace

BENCHMARK_MAIN();
