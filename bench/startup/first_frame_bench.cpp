// The game scene's start inside the process, headless: from the program's
// first line to the end of the game scene's first frame, as the game's own
// start takes it (the run, the navigation mesh folders, the scenes, the
// advertising set-up, the scene's load and its first frame), each step timed.
// The command line and the exit are left out; bench_startup times the whole
// process from outside.
//
//   bench_first_frame [--prefs FILE]   (a fresh process for each figure: run it several times)
//
// It reads the navigation mesh the build shipped, or the player's cache, as the
// game does (with neither it bakes, as a first start without them would).

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/run.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/asset_paths.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/screen.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  std::string prefs = ":memory:";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--prefs") == 0) prefs = argv[i + 1];

  engine::RunSettings settings;
  settings.prefsPath = prefs;
  settings.headless = true;
  engine::Run run(settings);
  const Clock::time_point made = Clock::now();

  engine::NavMesh::setCacheFolder(engine::DefaultNavCacheFolder());
  std::vector<std::string> shipped;
  for (const engine::AssetRoot& root : engine::AssetRoots()) shipped.push_back(root.path + "/navmesh");
  engine::NavMesh::setShippedFolders(std::move(shipped));
  engine::Screen::SetSize(720, 1280);
  scenes::RegisterAll(run);
  scenes::ConfigureAds(run, {"", "", scenes::kHeadlessConfigWait});
  const Clock::time_point registered = Clock::now();

  run.LoadSceneNow("Game");
  const Clock::time_point loaded = Clock::now();
  run.Frame(engine::kHeadlessFrameSeconds);
  const Clock::time_point first = Clock::now();

  std::printf("run made ms\t%.2f\n", MsBetween(start, made));
  std::printf("scenes registered ms\t%.2f\n", MsBetween(made, registered));
  std::printf("game scene loaded ms\t%.2f\n", MsBetween(registered, loaded));
  std::printf("first frame ms\t%.2f\n", MsBetween(loaded, first));
  std::printf("start to the first frame of the game scene ms\t%.2f\n", MsBetween(start, first));
  return 0;
}
