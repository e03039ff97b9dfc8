// The whole game at speed: the house's game scene played frame by frame by the
// automatic player (sticks and taps only), the enemy hunting after a forced
// time-out. Prints one "figure<TAB>value" line per figure; bench/house/run
// turns them into the table.
//
//   bench_house headless   per-frame cost of each phase, allocations, memory
//   bench_house window     fps in the hallway view and draw calls in every room
//                          (needs a display: run it under xvfb-run)

#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <set>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "autoplay/autoplay.h"
#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "engine/core/transform.h"
#include "engine/core/type_slot.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/screen.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/window_host.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_rooms.h"
#include "engine/render/render_system.h"
#include "engine/render/resolution_scale.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/enemy/ai_controller.h"
#include "game/enemy/field_of_view.h"
#include "game/framework/game_event_manager.h"
#include "game/house/house_load.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/player/mobile_controller.h"
#include "scenes/scene_catalog.h"

namespace {

using engine::Phase;
using Clock = std::chrono::steady_clock;

constexpr int kHallwayLevel = 1;  // starts in the hallway, the enemy's alcove at its far end

void Figure(const std::string& name, double value) { std::printf("%s\t%.4f\n", name.c_str(), value); }

// CPU time of the whole process (every thread: the software rasteriser's too), in ms.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Peak resident memory of the process, in MB.
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

bool PlayBegun() {
  auto* ui = ravo_games::UIManager::Instance();
  if (!ui || !ui->MainPanel || !ui->MobileControllerPanel) return false;
  auto* controls = ui->MobileControllerPanel->transform();
  return ui->MainPanel->activeSelf() && controls->childCount() >= 2 && controls->GetChild(0)->gameObject()->activeSelf();
}

// The frame's cost split the way a player's phone spends it.
struct Split {
  static constexpr const char* kNames[] = {"input",     "scripts and routines", "physics", "navigation and the enemy",
                                           "animation", "UI",                   "render submission", "end of frame"};
  static constexpr std::size_t kCount = std::size(kNames);
  double micros[kCount] = {};
};

std::size_t HookIndex(const engine::HookSlot& slot) {
  for (std::size_t i = 0; i < engine::kHookOrder.size(); ++i)
    if (engine::kHookOrder[i].order == slot.order && engine::kHookOrder[i].phase == slot.phase) return i;
  return engine::kHookOrder.size();
}

Split SplitOf(const engine::FrameProfile& p) {
  namespace h = engine::hook_order;
  const auto phase = [&p](Phase x) { return p.micros[static_cast<std::size_t>(x)]; };
  const auto hook = [&p](const engine::HookSlot& s) { return p.hookMicros[HookIndex(s)]; };
  const auto byType = [&p](std::size_t slot) {
    return slot < p.updateMicrosByType.size() ? p.updateMicrosByType[slot] : 0.0;
  };
  const double enemy = byType(engine::TypeSlot<ravo_games::AIController>()) +
                       byType(engine::TypeSlot<ravo_games::FieldOfView>());
  const double nav = hook(h::kNavAgents);
  const double ui = hook(h::kUiDispatch) + hook(h::kRenderUi);
  Split s;
  s.micros[0] = phase(Phase::Input) - hook(h::kUiDispatch);
  s.micros[1] = phase(Phase::Start) + phase(Phase::Update) + phase(Phase::Routines) + phase(Phase::LateUpdate) - enemy;
  s.micros[2] = phase(Phase::Physics);
  s.micros[3] = nav + enemy;
  s.micros[4] = phase(Phase::Animation) - nav;
  s.micros[5] = ui;
  s.micros[6] = phase(Phase::Render) - hook(h::kRenderUi);
  s.micros[7] = phase(Phase::EndOfFrame);
  return s;
}

struct Stats {
  double median = 0, p99 = 0, max = 0;
};
Stats StatsOf(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.p99 = v[std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(v.size()))) - 1)];
  s.max = v.back();
  return s;
}

// One measured frame; a function of its own so that callgrind can count the
// instructions of exactly these frames: --toggle-collect='*MeasuredFrame*'.
[[gnu::noinline]] void MeasuredFrame(engine::Run& run) { run.Frame(engine::kHeadlessFrameSeconds); }

void StartHallwayGame(engine::Run& run) {
  scenes::RegisterAll(run);
  engine::PlayerPrefs::SetInt("currentLevelId", kHallwayLevel);
  engine::PlayerPrefs::SetInt("IsFirstTime", 1);
  run.LoadSceneNow("Game");
}

int Headless(int frames) {
  engine::RunSettings settings;  // preferences in memory, headless
  engine::Run run(settings);
  engine::Screen::SetSize(720, 1280);
  const std::size_t startHeap = bench_house::HeapLiveBytes();
  // The automatic player plays from the first level, with its fingers on the
  // sticks and its taps on drawers, keys and doors.
  scenes::RegisterAll(run);
  run.LoadSceneNow("Game");
  autoplay::Install(run, false);
  int waited = 0;
  while (!PlayBegun() && waited++ < 60 * 15) run.Frame(engine::kHeadlessFrameSeconds);
  if (!PlayBegun()) {
    std::fprintf(stderr, "bench_house: play never began\n");
    return 1;
  }
  // Play a while; then the clock runs out and the enemy hunts, and play goes on
  // until the hunt has settled into its steady frame before anything is measured.
  for (int i = 0; i < 180; ++i) run.Frame(engine::kHeadlessFrameSeconds);
  auto* ai = engine::FindObjectOfType<ravo_games::AIController>();
  const bool caughtBeforeTimeOut = ai && !ai->CanCaught;
  ravo_games::GameEventManager::Instance()->OnTimeOut();
  // A catch would end the hunt within seconds; this enemy hunts for the whole
  // measurement (as after a continue, when it cannot catch again).
  if (ai) ai->CanCaught = false;
  for (int i = 0; i < 240; ++i) run.Frame(engine::kHeadlessFrameSeconds);
  run.Frames().ProfileUpdatesOf({engine::TypeSlot<ravo_games::AIController>(), engine::TypeSlot<ravo_games::FieldOfView>()});
  run.Frame(engine::kHeadlessFrameSeconds);

  std::vector<double> whole, parts[Split::kCount], allocations;
  whole.reserve(static_cast<std::size_t>(frames));
  allocations.reserve(static_cast<std::size_t>(frames));
  for (auto& p : parts) p.reserve(static_cast<std::size_t>(frames));
  // BENCH_HOUSE_ALLOC_TRACE=1: the call stack of every allocation of the measured frames.
  bench_house::TraceAllocations(std::getenv("BENCH_HOUSE_ALLOC_TRACE") != nullptr);
  for (int i = 0; i < frames; ++i) {
    const std::size_t before = bench_house::AllocationCount();
    MeasuredFrame(run);
    allocations.push_back(static_cast<double>(bench_house::AllocationCount() - before));
    const engine::FrameProfile& p = run.Profile();
    whole.push_back(p.TotalMicros());
    const Split s = SplitOf(p);
    for (std::size_t k = 0; k < Split::kCount; ++k) parts[k].push_back(s.micros[k]);
  }
  bench_house::TraceAllocations(false);
  const Stats w = StatsOf(whole);
  Figure("headless frame median ms", w.median / 1000);
  Figure("headless frame p99 ms", w.p99 / 1000);
  Figure("headless frame max ms", w.max / 1000);
  for (std::size_t k = 0; k < Split::kCount; ++k) {
    const Stats s = StatsOf(parts[k]);
    const std::string name = std::string("  ") + Split::kNames[k];
    Figure(name + " median ms", s.median / 1000);
    Figure(name + " p99 ms", s.p99 / 1000);
    Figure(name + " max ms", s.max / 1000);
  }
  const Stats a = StatsOf(allocations);
  double total = 0;
  for (double x : allocations) total += x;
  Figure("allocations per steady frame (mean)", total / static_cast<double>(frames));
  Figure("allocations per steady frame (median)", a.median);
  Figure("allocations per steady frame (max)", a.max);
  Figure("frames measured", frames);
  const autoplay::Report& report = autoplay::ReportOf(run);
  Figure("levels passed by the automatic player while measured", static_cast<double>(report.passed.size()));
  Figure("caught before the time-out (1: yes)", caughtBeforeTimeOut ? 1 : 0);
  Figure("enemy hunting (1: yes)", ai && ai->TimedOut() ? 1 : 0);
  Figure("peak memory headless MB", PeakResidentMb());
  Figure("game heap peak headless MB", static_cast<double>(bench_house::HeapPeakBytes() - startHeap) / 1048576.0);
  // The steady frame of the hunt allocates nothing: a change that makes it
  // allocate fails the benchmark (BENCH_HOUSE_ALLOC_TRACE=1 shows where).
  if (a.median > 0) {
    std::fprintf(stderr, "bench_house: %.0f heap allocations in the steady frame (median), 0 expected\n", a.median);
    return 1;
  }
  return 0;
}

int Windowed(int frames) {
  engine::RunSettings settings;
  settings.headless = false;
  engine::Run run(settings);
  const std::size_t startHeap = bench_house::HeapLiveBytes();
  StartHallwayGame(run);
  engine::WindowHost host(run);
  engine::WindowSettings window;
  window.width = 720;
  window.height = 1280;
  window.vsync = false;
  if (!host.Open(window)) {
    std::fprintf(stderr, "bench_house: no window (run it under xvfb-run)\n");
    return 1;
  }
  // BENCH_HOUSE_FULL_RESOLUTION=1: the scene at the screen's full size, however long the frames.
  if (std::getenv("BENCH_HOUSE_FULL_RESOLUTION")) {
    auto& scale = engine::ResolutionScale::Of(run);
    scale.automatic = false;
    scale.current = scale.setting = 1.0f;
  }
  // BENCH_HOUSE_ALL_ROOMS=1: every room drawn, however walls and shut doors hide it.
  if (std::getenv("BENCH_HOUSE_ALL_ROOMS")) engine::RenderRooms::Of(run).enabled = false;
  int waited = 0;
  while (!PlayBegun() && waited++ < 60 * 15) host.Frame();
  engine::Application::setTargetFrameRate(0);  // as fast as it goes
  const auto& render = engine::RenderSystem::Of(run).stats();
  const auto drawCalls = [&render] { return render.drawCalls + render.uiDrawCalls; };

  // The hallway view: standing at the level's start, looking down the hallway.
  for (int i = 0; i < 30; ++i) host.Frame();
  std::vector<double> wall, inFrame, render3d;
  double hallwayDraws = 0;
  const double cpuBefore = ProcessCpuMs();
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    host.Frame();
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    inFrame.push_back(run.Profile().TotalMicros() / 1000);
    render3d.push_back(run.Profile().hookMicros[HookIndex(engine::hook_order::kRenderScene)] / 1000);
    hallwayDraws = std::max<double>(hallwayDraws, drawCalls());
  }
  const double hallwayCpu = (ProcessCpuMs() - cpuBefore) / frames;
  const double medianWall = StatsOf(wall).median;
  Figure("window hallway fps", 1000.0 / medianWall);
  Figure("window hallway frame median ms", medianWall);
  Figure("  game frame (CPU, submission included) median ms", StatsOf(inFrame).median);
  Figure("  scene render submission median ms", StatsOf(render3d).median);
  Figure("  swap and rasterising median ms", medianWall - StatsOf(inFrame).median);
  Figure("window hallway draw calls", hallwayDraws);
  Figure("window hallway CPU per frame ms (all threads)", hallwayCpu);
  Figure("window resolution scale at the end of the hallway frames", engine::ResolutionScale::Of(run).current);

  // Every room, looking four ways from its middle.
  const house::LoadResult shipped = house::LoadHouseFile(house::ShippedHousePath());
  engine::GameObject* player = ravo_games::LevelManager::Instance()->Player.Get();
  double most = 0, mostScene = 0, costliest = 0;
  std::string where, costliestWhere;
  // BENCH_HOUSE_HALLWAY_ONLY=1: the hallway figures alone, for quick paired runs.
  const bool hallwayOnly = std::getenv("BENCH_HOUSE_HALLWAY_ONLY") != nullptr;
  if (shipped.house && player && !hallwayOnly) {
    for (const house::Room& room : shipped.house->rooms) {
      for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const engine::Vec3 at{(room.minX + room.maxX) / 2, room.floorY, (room.minZ + room.maxZ) / 2};
        for (int i = 0; i < 3; ++i) {
          player->transform()->setPosition(at);
          player->transform()->setEulerAngles({0, yaw, 0});
          host.Frame();
        }
        // BENCH_HOUSE_SHOTS=DIR: a picture of every view, to hold two builds' pictures side by side.
        if (const char* dir = std::getenv("BENCH_HOUSE_SHOTS"))
          engine::WritePng(std::string(dir) + "/" + room.name + "-" + std::to_string(static_cast<int>(yaw)) + ".png",
                           engine::ReadFramebuffer(engine::Screen::width(), engine::Screen::height()));
        constexpr int kViewFrames = 8;
        const double cpu0 = ProcessCpuMs();
        for (int i = 0; i < kViewFrames; ++i) host.Frame();
        const double cpu = (ProcessCpuMs() - cpu0) / kViewFrames;
        if (cpu > costliest) {
          costliest = cpu;
          costliestWhere = room.name + " facing " + std::to_string(static_cast<int>(yaw));
        }
        if (drawCalls() > most) {
          most = drawCalls();
          mostScene = render.drawCalls;
          where = room.name + " facing " + std::to_string(static_cast<int>(yaw));
        }
      }
    }
  }
  Figure("window draw calls, most in any room (" + where + ")", most);
  Figure("  of which the 3D scene", mostScene);
  Figure("window costliest view CPU per frame ms (" + costliestWhere + ")", costliest);
  if (std::getenv("BENCH_HOUSE_MESHES")) {
    std::map<std::string, int> byName;
    std::set<const engine::Mesh*> distinct;
    for (auto* r : run.FindObjectsOfType<engine::MeshRenderer>()) {
      if (!r->mesh) continue;
      distinct.insert(r->mesh.get());
      byName[r->mesh->name()] += 1;
    }
    for (auto& [n, c] : byName) std::fprintf(stderr, "mesh %s x%d\n", n.c_str(), c);
    std::fprintf(stderr, "distinct meshes %zu\n", distinct.size());
  }
  host.Close();
  Figure("peak memory windowed MB", PeakResidentMb());
  Figure("game heap peak windowed MB", static_cast<double>(bench_house::HeapPeakBytes() - startHeap) / 1048576.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "headless";
  const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : (mode == "window" ? 300 : 3600);
  if (mode == "headless") return Headless(frames);
  if (mode == "window") return Windowed(frames);
  std::fprintf(stderr, "usage: bench_house headless|window [FRAMES]\n");
  return 2;
}
