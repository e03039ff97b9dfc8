// One enemy's frame while it hunts in a 30 m x 30 m two-storey house: the
// controller's chase step (Update), the field of view's search every 0.2 s
// (routines), its animator and its navigation agent (Animation).
//
// The player keeps 4 m ahead of the enemy, swinging from side to side, so it
// is re-targeted every frame, is often inside the view cone and often behind a
// wall, and is never close enough to be caught.

#include <benchmark/benchmark.h>

#include <cmath>

#include "../engine/house_layout.h"
#include "engine/core/run.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/framework/game_event_manager.h"
#include "scenes/prefabs/enemy_prefab.h"

namespace {

double PhaseMicros(const engine::Run& run, engine::Phase phase) {
  return run.Profile().micros[static_cast<std::size_t>(phase)];
}

// The benchmark house with the game's layers: walls, stairs and furniture hide
// the player; the floor slabs do not.
void ObstacleHouse(engine::Run& run) {
  bench_scene::House();
  scenes::NameGameLayers();
  for (engine::GameObject* o : run.AllObjects())
    if (auto* block = o->GetComponent<engine::BoxCollider>(); block && block->size().y > 0.5f)
      o->setLayer(scenes::kObstacleLayer);
}

void BM_EnemyHuntingFrame(benchmark::State& state) {
  engine::Run run;
  ObstacleHouse(run);
  auto* player = engine::GameObject::Create("Player");
  player->setLayer(scenes::kPlayerLayer);
  player->transform()->setPosition({10, 0, 10});
  auto* box = player->AddComponent<engine::BoxCollider>();
  box->setSize({0.6f, 1.8f, 0.6f});
  box->setCenter({0, 0.9f, 0});
  player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
  ravo_games::AIController* ai = scenes::CreateEnemy({{-12, 0, -12}, 45}, player);
  engine::NavMesh::Bake();
  run.Frame(1.0f / 60.0f);
  ravo_games::GameEventManager::Instance()->OnTimeOut();

  int frame = 0;
  double enemyMicros = 0, searches = 0;
  for (auto _ : state) {
    const engine::Transform* enemy = ai->transform();
    const float swing = 1.2f * std::sin(0.02f * static_cast<float>(++frame));
    engine::Vec3 ahead = enemy->position() + 4.0f * (engine::AngleAxis(swing * engine::Rad2Deg, engine::kUp) * enemy->forward());
    ahead.y = 0;
    player->transform()->setPosition(ahead);
    run.Frame(1.0f / 60.0f);
    enemyMicros += PhaseMicros(run, engine::Phase::Update) + PhaseMicros(run, engine::Phase::Routines) +
                   PhaseMicros(run, engine::Phase::Animation);
    searches += ai->GetComponent<ravo_games::FieldOfView>()->VisibleTargets.empty() ? 0 : 1;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["enemy_us"] = enemyMicros / frames;
  state.counters["seen_share"] = searches / frames;
  state.counters["caught"] = ai->CanCaught ? 0 : 1;
}
BENCHMARK(BM_EnemyHuntingFrame);

// One search of the field of view with the player 4 m ahead in the cone: the
// overlap query, the angle and the ray through the house.
void BM_FieldOfViewSearch(benchmark::State& state) {
  engine::Run run;
  ObstacleHouse(run);
  auto* player = engine::GameObject::Create("Player");
  player->setLayer(scenes::kPlayerLayer);
  player->transform()->setPosition({-10.2f, 0, -10.2f});
  player->AddComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
  ravo_games::AIController* ai = scenes::CreateEnemy({{-12, 0, -12}, 45}, player);
  auto* fov = ai->GetComponent<ravo_games::FieldOfView>();
  for (auto _ : state) {
    fov->FindVisibleTargets();
    benchmark::DoNotOptimize(fov->VisibleTargets.data());
  }
  state.counters["seen"] = static_cast<double>(fov->VisibleTargets.size());
}
BENCHMARK(BM_FieldOfViewSearch);

}  // namespace

BENCHMARK_MAIN();
