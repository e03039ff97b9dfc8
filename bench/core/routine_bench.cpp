// Frame cost of resuming many routines that each wait 0.005 s (so all of them
// resume every 1/60 s frame).

#include <benchmark/benchmark.h>

#include "engine/core/run.h"

namespace {

// One component hosts all the routines, and they add to the same counter, so steps is the total
// over all of them.
class Stepper : public engine::Component {
 public:
  engine::Routine Loop() {
    for (;;) {
      ++steps;
      co_await engine::WaitForSeconds{0.005f};
    }
  }
  long steps = 0;
};

void BM_ResumeRoutines(benchmark::State& state) {
  engine::Run run;
  auto* host = engine::GameObject::Create("Host")->AddComponent<Stepper>();
  for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(host->Loop());
  run.Frame(1.0f / 60.0f);
  for (auto _ : state) run.Frame(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(run.Routines().Count());
  // The added one stands for the warm-up frame above, whose resumes are in steps but not in the
  // iterations.
  state.counters["resumed/frame"] =
      static_cast<double>(host->steps) / static_cast<double>(state.iterations() + 1) ;
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Gives the base cost of a frame over objects to which no component was added.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Run run;
  {
    // Scoped so that the batch ends before the first timed frame.
    engine::Construction batch;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Obj");
  }
  for (auto _ : state) run.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
