#include "run_steps.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "engine/core/debug_view.h"
#include "engine/nav/nav_cache.h"
#include "engine/platform/asset_paths.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_host.h"
#include "engine/ui/frame_stats.h"
#include "scenes/ads_setup.h"
#include "scenes/difficulty_option.h"
#include "scenes/house_options.h"
#include "scenes/scene_catalog.h"

namespace app {

OptionChecks CommandLineChecks() {
  OptionChecks checks;
  checks.configAddress = [](std::string& value) {
    std::string error;
    const auto url = scenes::ConfigUrlOption(value, error);
    if (url) value = *url;
    return url ? std::string() : error;
  };
  return checks;
}

std::optional<int> RunTool(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  // The page's command line has no tools (page_options.cpp): the page leaves
  // their code out of its download.
  (void)options;
#else
  switch (options.tool) {
    case AppOptions::Tool::ConfigCheck: return scenes::RunConfigCheck(options.configCheckTarget);
    case AppOptions::Tool::HouseCheck: return scenes::RunHouseCheck(options.houseCheckTarget);
    case AppOptions::Tool::None: break;
  }
#endif
  return std::nullopt;
}

bool MakeRunSettings(AppOptions& options, const RunDrivers& drivers, engine::RunSettings& settings) {
  if (drivers.replay()) options.headless = true;
  settings.prefsPath = drivers.replay() ? ":memory:" : options.prefsPath;  // empty: the default place
  settings.logToStdout = true;
  settings.headless = options.headless;
  if (!options.logPath.empty()) {
    auto file = std::make_shared<engine::FileSink>(options.logPath);
    if (!file->IsOpen()) {
      std::cerr << "keyhouse: cannot open log file " << options.logPath << "\n";
      return false;
    }
    settings.sinks.push_back(file);
  }
  return true;
}

void SetUpRun(engine::Run& run, const AppOptions& options) {
  // A later start in the same house reads its navigation mesh instead of baking it.
  engine::NavMesh::setCacheFolder(engine::DefaultNavCacheFolder());
  // The first start after an install reads the mesh baked when the game was built.
  std::vector<std::string> shipped;
  for (const engine::AssetRoot& root : engine::AssetRoots()) shipped.push_back(root.path + "/navmesh");
  engine::NavMesh::setShippedFolders(std::move(shipped));
  engine::DebugView::SetEnabled(options.debugView);
  if (options.stats) engine::FrameStatsOverlay::ForceOn(run);
  engine::ApplicationState::Of(run).openUrls = !options.noOpenUrl;
  // Headless runs lay the interface out for this screen, though nothing is shown.
  if (options.headless) engine::Screen::SetSize(options.width, options.height);
  scenes::RegisterAll(run);
  if (!options.housePath.empty()) scenes::SetHousePath(run, options.housePath);
  scenes::ConfigureAds(run, {options.configUrl, options.adsSimPath, options.headless ? scenes::kHeadlessConfigWait : 0.0});
  // Stored before a recording notes the preferences, so its replay plays the same game.
  if (!options.difficulty.empty()) scenes::StoreDifficulty(options.difficulty);
}

bool StartScene(const engine::Run& run, const AppOptions& options, const RunDrivers& drivers, std::string& scene) {
  scene = drivers.replay()         ? drivers.replay()->scene
          : !options.scene.empty() ? options.scene
          : options.autoplay && !options.monkey ? "Game"
                                   : scenes::DefaultSceneName();
  if (run.FindScene(scene)) return true;
  std::cerr << "keyhouse: unknown scene '" << scene << "'\n";
  return false;
}

int Play(engine::Run& run, const AppOptions& options, RunDrivers& drivers) {
  if (options.headless) {
    if (!options.screenshotPath.empty()) std::cerr << "keyhouse: --screenshot needs a window; ignored with --headless\n";
    engine::RunHeadless(run, options.frames, drivers.driver());
    return 0;
  }
  engine::WindowSettings window;
  window.width = options.width;
  window.height = options.height;
  window.frames = options.frames;
  window.screenshotPath = options.screenshotPath;
  window.driver = drivers.driver();
  const int status = engine::RunWindowed(run, window);
  if (status != 0) std::cerr << "keyhouse: no window could be opened (see the log); --headless runs without one\n";
  return status;
}

#if defined(__SANITIZE_ADDRESS__)
#define KEYHOUSE_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYHOUSE_FULL_TEARDOWN 1
#endif
#endif
#if defined(__EMSCRIPTEN__)
#define KEYHOUSE_FULL_TEARDOWN 1
#endif

void ExitWithoutTeardown(int code) {
#if !defined(KEYHOUSE_FULL_TEARDOWN)
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
#else
  (void)code;
#endif
}

int Finish(engine::Run& run, const AppOptions& options, RunDrivers& drivers, int status) {
  if (!drivers.Finish(run) && status == 0) status = 1;
  if (!options.adsReportPath.empty() && !scenes::WriteAdsReport(run, options.adsReportPath)) {
    std::cerr << "keyhouse: cannot write the ads report to " << options.adsReportPath << "\n";
    if (status == 0) status = 1;
  }
  run.Quit();
  if (options.autoplay && !options.monkey && status == 0) {
    // An automatic player's run is a test: it passes only when every level did, in time.
    // The player who knows the house has time to spare; a searching one needs only pass.
    const autoplay::Report& report = autoplay::ReportOf(run);
    if (!(options.blind ? autoplay::SearchedWithin(report) : autoplay::PassedWithin(report, 0.6))) {
      std::cerr << "keyhouse: autoplay did not escape within " << (options.blind ? "" : "60 % of ")
                << "every level's time-out" << (report.failure.empty() ? "" : " (" + report.failure + ")") << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace app
