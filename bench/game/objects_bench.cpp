// The interactive objects' costs.
//
// BM_TapDispatch: one tap in the showroom (a room with one of each object
// kind): the ray from the main camera through the pointer, the nearest hit and
// the tag order, on the exit door the player faces (a door branch that stops
// at the door's settings, so every tap costs the same).
//
// BM_FrameWithObjectsInMotion: a frame in which 20 doors swing, 10 drawers
// slide and 5 pillows lift or drop, each started again as soon as it ends:
// the whole frame, the share of the routines (where the motions step) and of
// physics (the moved leaves, their door-way volumes and the falling pillows).
// Its argument is the scale: that many copies of the set side by side (×1, ×4,
// ×16), to show what the frame costs as the house grows.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/run.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "game/framework/game_world.h"
#include "game/objects/door.h"
#include "game/objects/drawer.h"
#include "game/objects/drawers_handler.h"
#include "game/level/key_detector.h"
#include "game/objects/sofa_handler.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/door_prefab.h"
#include "scenes/prefabs/sofa_prefab.h"
#include "scenes/scene_catalog.h"

namespace {

// One measured frame, out of line so that an instruction count can be taken of
// exactly these frames (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(engine::Run& run) { run.Frame(1.0f / 60.0f); }

double PhaseMicros(const engine::Run& run, engine::Phase phase) {
  return run.Profile().micros[static_cast<std::size_t>(phase)];
}

void BM_TapDispatch(benchmark::State& state) {
  engine::Run run;
  scenes::RegisterAll(run);
  run.LoadSceneNow("Objects");
  run.Frame(1.0f / 60.0f);
  auto* detector = engine::FindObjectOfType<ravo_games::KeyDetector>();
  auto& input = engine::InputState::Of(run);
  const engine::Vec2 centre(static_cast<float>(engine::Screen::width()) / 2,
                            static_cast<float>(engine::Screen::height()) / 2);
  for (auto _ : state) {
    input.PointerDown(centre);
    input.Fold();
    detector->Update();
    input.PointerUp(centre);
    input.Fold();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapDispatch)->Unit(benchmark::kMicrosecond);

void BM_FrameWithObjectsInMotion(benchmark::State& state) {
  engine::Run run;
  ravo_games::SetUpGameWorld();
  std::vector<ravo_games::Door*> doors;
  std::vector<ravo_games::Drawer*> drawers;
  std::vector<ravo_games::SofaHandler*> sofas;
  std::vector<engine::GameObject*> chests;
  const int copies = static_cast<int>(state.range(0));
  {
    engine::Construction batch;
    for (int copy = 0; copy < copies; ++copy) {
      const engine::Vec3 at(24.0f * static_cast<float>(copy % 4), 0, 26.0f * static_cast<float>(copy / 4));
      for (int i = 0; i < 20; ++i)
        scenes::BuildDoor(
            {at + engine::Vec3(3.0f * static_cast<float>(i % 5), 0, 4.0f * static_cast<float>(i / 5)), 0});
      for (int i = 0; i < 2; ++i) {
        scenes::ChestPrefabSettings chest;
        chest.drawers = 5;
        chests.push_back(scenes::BuildChest({at + engine::Vec3(-4, 0, 3.0f * static_cast<float>(i)), 90}, chest));
      }
      scenes::SofaPrefabSettings one;
      one.pillows = 1;
      for (int i = 0; i < 5; ++i)
        scenes::BuildSofa({at + engine::Vec3(2.5f * static_cast<float>(i), 0, -4), 0}, one);
    }
  }
  run.Frame(1.0f / 60.0f);
  for (auto* d : engine::FindObjectsOfType<ravo_games::Door>()) doors.push_back(d);
  for (auto* c : chests)
    for (auto* d : c->GetComponentsInChildren<ravo_games::Drawer>()) drawers.push_back(d);
  for (auto* s : engine::FindObjectsOfType<ravo_games::SofaHandler>()) sofas.push_back(s);
  auto* handler = chests[0]->GetComponent<ravo_games::DrawersHandler>();
  for (int i = 0; i < 120; ++i) run.Frame(1.0f / 60.0f);  // the pillows settle

  double frameMicros = 0, routineMicros = 0, physicsMicros = 0;
  std::vector<int> drawerFrames(drawers.size(), 0);
  for (auto _ : state) {
    for (auto* d : doors)
      if (d->CanClick) d->IsClosed ? d->Open() : d->Close();
    for (std::size_t i = 0; i < drawers.size(); ++i)
      if (--drawerFrames[i] <= 0) {  // a slide lasts 7 frames; start the next one then
        handler->StartCoroutine(drawers[i]->IsClosed ? drawers[i]->Open() : drawers[i]->Close());
        drawerFrames[i] = 8;
      }
    for (auto* s : sofas)
      if (s->CanClick) {
        s->ActivePillowIndex = 0;
        s->StartCoroutine(s->Pillows[0].IsClosed ? s->Open() : s->Close());
      }
    MeasuredFrame(run);
    double total = 0;
    for (int p = 0; p < static_cast<int>(engine::Phase::Count); ++p)
      total += PhaseMicros(run, static_cast<engine::Phase>(p));
    frameMicros += total;
    routineMicros += PhaseMicros(run, engine::Phase::Routines);
    physicsMicros += PhaseMicros(run, engine::Phase::Physics);
  }
  state.counters["frame_us"] = benchmark::Counter(frameMicros, benchmark::Counter::kAvgIterations);
  state.counters["routines_us"] = benchmark::Counter(routineMicros, benchmark::Counter::kAvgIterations);
  state.counters["physics_us"] = benchmark::Counter(physicsMicros, benchmark::Counter::kAvgIterations);
  state.counters["doors"] = static_cast<double>(doors.size());
  state.counters["drawers"] = static_cast<double>(drawers.size());
  state.counters["pillows"] = static_cast<double>(sofas.size());
}
BENCHMARK(BM_FrameWithObjectsInMotion)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
