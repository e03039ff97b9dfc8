// keyhouse: parses the command line, makes the run, registers the scenes and
// hands the run to a host; each step is one call (run_steps.h).

#include <string>

#include "app_options.h"
#include "autoplay/autoplay.h"
#include "engine/core/run.h"
#include "engine/platform/headless_host.h"
#include "run_drivers.h"
#include "run_steps.h"

int main(int argc, char** argv) {
  int exitCode = 0;
#ifdef __EMSCRIPTEN__
  auto options = app::ParsePageOptions(argc, argv, exitCode, app::CommandLineChecks());
#else
  auto options = app::ParseOptions(argc, argv, exitCode, app::CommandLineChecks());
#endif
  if (!options) return exitCode;
  if (const auto tool = app::RunTool(*options)) return *tool;

  app::RunDrivers drivers;
  if (!drivers.Load(*options)) return 2;
  engine::RunSettings settings;
  if (!app::MakeRunSettings(*options, drivers, settings)) return 2;
  // Before the run: the window library keeps handlers it finds, and a signal
  // during the first load stops the game too.
  engine::InstallStopSignals();
  engine::Run run(settings);
  app::SetUpRun(run, *options);

  std::string start;
  if (!app::StartScene(run, *options, drivers, start)) return 2;
  if (!drivers.Start(run, *options, start)) return 2;
  run.LoadSceneNow(start);
  // With --monkey the automatic player takes turns with the random tester (mixed_play.h).
  if (options->autoplay && !options->monkey) autoplay::Install(run, true, options->blind);

  const int status = app::Play(run, *options, drivers);
  const int code = app::Finish(run, *options, drivers, status);
  app::ExitWithoutTeardown(code);
  return code;
}
