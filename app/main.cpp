// keyhouse: parses the command line, makes the run, registers the scenes and
// hands the run to a host.

#include <iostream>
#include <memory>

#include "app_options.h"
#include "run_drivers.h"
#include "engine/core/debug_view.h"
#include "engine/core/run.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_host.h"
#include "scenes/ads_setup.h"
#include "scenes/difficulty_option.h"
#include "autoplay/autoplay.h"
#include "scenes/house_options.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_host.h"
#include "engine/ui/frame_stats.h"
#include "scenes/scene_catalog.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::ParseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  if (!options->configCheckTarget.empty()) return scenes::RunConfigCheck(options->configCheckTarget);
  if (!options->houseCheckTarget.empty()) return scenes::RunHouseCheck(options->houseCheckTarget);
  if (!options->configUrl.empty()) {
    std::string error;
    auto url = scenes::ConfigUrlOption(options->configUrl, error);
    if (!url) {
      std::cerr << "keyhouse: --config-url " << options->configUrl << ": " << error << "\n";
      return 2;
    }
    options->configUrl = *url;
  }

  app::RunDrivers drivers;
  if (!drivers.Load(*options)) return 2;
  // A replay plays on the headless host, from the preferences it recorded.
  if (drivers.replay()) options->headless = true;

  engine::RunSettings settings;
  settings.prefsPath = drivers.replay() ? ":memory:" : options->prefsPath;  // empty: the default place
  settings.logToStdout = true;
  settings.headless = options->headless;

  if (!options->logPath.empty()) {
    auto file = std::make_shared<engine::FileSink>(options->logPath);
    if (!file->IsOpen()) {
      std::cerr << "keyhouse: cannot open log file " << options->logPath << "\n";
      return 2;
    }
    settings.sinks.push_back(file);
  }
  // Before the run: the window library keeps handlers it finds, and a signal
  // during the first load stops the game too.
  engine::InstallStopSignals();
  engine::Run run(settings);
  // A later start in the same house reads its navigation mesh instead of baking it.
  engine::NavMesh::setCacheFolder(engine::DefaultNavCacheFolder());
  engine::DebugView::SetEnabled(options->debugView);
  if (options->stats) engine::FrameStatsOverlay::ForceOn(run);
  engine::ApplicationState::Of(run).openUrls = !options->noOpenUrl;
  // Headless runs lay the interface out for this screen, though nothing is shown.
  if (options->headless) engine::Screen::SetSize(options->width, options->height);

  scenes::RegisterAll(run);
  if (!options->housePath.empty()) scenes::SetHousePath(run, options->housePath);
  scenes::ConfigureAds(run, {options->configUrl, options->adsSimPath,
                             options->headless ? scenes::kHeadlessConfigWait : 0.0});
  // The automatic player starts in the game scene unless told otherwise.
  const std::string start = drivers.replay()       ? drivers.replay()->scene
                            : !options->scene.empty() ? options->scene
                            : options->autoplay       ? "Game"
                                                      : scenes::DefaultSceneName();
  if (!run.FindScene(start)) {
    std::cerr << "keyhouse: unknown scene '" << start << "'\n";
    return 2;
  }
  // Stored before a recording notes the preferences, so its replay plays the same game.
  if (!options->difficulty.empty()) scenes::StoreDifficulty(options->difficulty);
  if (!drivers.Start(run, *options, start)) return 2;
  run.LoadSceneNow(start);
  if (options->autoplay) autoplay::Install(run, true, options->blind);

  int status = 0;
  if (options->headless) {
    if (!options->screenshotPath.empty()) std::cerr << "keyhouse: --screenshot needs a window; ignored with --headless\n";
    engine::RunHeadless(run, options->frames, drivers.driver());
  } else {
    engine::WindowSettings window;
    window.width = options->width;
    window.height = options->height;
    window.frames = options->frames;
    window.screenshotPath = options->screenshotPath;
    window.driver = drivers.driver();
    status = engine::RunWindowed(run, window);
    if (status != 0) std::cerr << "keyhouse: no window could be opened (see the log); --headless runs without one\n";
  }
  drivers.Finish(run);
  if (!options->adsReportPath.empty() && !scenes::WriteAdsReport(run, options->adsReportPath)) {
    std::cerr << "keyhouse: cannot write the ads report to " << options->adsReportPath << "\n";
    if (status == 0) status = 1;
  }
  run.Quit();
  if (options->autoplay && status == 0) {
    // An automatic player's run is a test: it passes only when every level did, in time.
    // The player who knows the house has time to spare; a searching one needs only pass.
    const autoplay::Report& report = autoplay::ReportOf(run);
    if (!(options->blind ? autoplay::SearchedWithin(report) : autoplay::PassedWithin(report, 0.6))) {
      std::cerr << "keyhouse: autoplay did not escape within " << (options->blind ? "" : "60 % of ") << "every level's time-out"
                << (report.failure.empty() ? "" : " (" + report.failure + ")") << "\n";
      status = 1;
    }
  }
  return status;
}
