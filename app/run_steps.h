#pragma once
// The steps of a keyhouse run, in the order main takes them: the tools that
// run instead of the game, the run's settings, the run set up for the options,
// the first scene, the host that plays it, and what the run reports at its end.
// A step that fails says why on standard error and gives the exit code.

#include <optional>
#include <string>

#include "app_options.h"
#include "engine/core/run.h"
#include "run_drivers.h"

namespace app {

/// What the command line needs checked by the layers above it (the advertising address).
OptionChecks CommandLineChecks();

/// `config check` or `house check`: their exit code; nothing for a run of the game.
std::optional<int> RunTool(const AppOptions& options);

/// The run's settings for the options (a replay plays headless, from the
/// preferences it recorded); false, with a message, when the log file cannot be opened.
bool MakeRunSettings(AppOptions& options, const RunDrivers& drivers, engine::RunSettings& settings);

/// Registers the scenes and applies the options that shape the run (navigation
/// cache, debug view, statistics, links, screen size, house, advertising, difficulty).
void SetUpRun(engine::Run& run, const AppOptions& options);

/// The first scene's name: the recording's, the one asked for, the game for
/// the automatic player, else the menu; false, with a message, when no scene has it.
bool StartScene(const engine::Run& run, const AppOptions& options, const RunDrivers& drivers, std::string& scene);

/// Plays the run on the headless host or in a window until it ends; the window's exit code.
int Play(engine::Run& run, const AppOptions& options, RunDrivers& drivers);

/// Closes the drivers, writes the ads report, ends the run and judges the
/// automatic player; the run's exit code from `status`, the host's.
int Finish(engine::Run& run, const AppOptions& options, RunDrivers& drivers, int status);

/// Once the run has finished (preferences are written as they change, the
/// recording and the reports are closed): ends the process with `code` at once,
/// leaving the objects, the physics world, the window and the sound device to
/// the operating system, which frees them anyway. Sanitizer builds (and the
/// browser) return instead and tear everything down, so that leaks stay visible.
void ExitWithoutTeardown(int code);

}  // namespace app
