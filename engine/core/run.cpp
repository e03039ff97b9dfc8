/*
 * Sets up and tears down one engine run and publishes it through a file-local pointer, which the
 * static accessors and a default Construction read. The pointer is set before preferences open and
 * restored last, so teardown code can still reach the run.
 */
#include "engine/core/run.h"

#include <cassert>

namespace engine {

namespace {
Run* g_current = nullptr;
}

Run::Run(RunSettings settings)
    : settings_(std::move(settings)),
      rng_(settings_.seed),
      world_(*this),
      scenes_(world_),
      frames_(time_, world_, scenes_, routines_, invokes_) {
  assert(!g_current && "one Run at a time");
  // With asserts compiled out, a nested Run hides the outer one until its destructor restores it.
  previous_ = g_current;
  g_current = this;
  if (settings_.logToStdout) log_.AddSink(std::make_shared<StdoutSink>());
  for (auto& sink : settings_.sinks) log_.AddSink(sink);
  if (settings_.prefsPath.empty()) {
    Preferences::Location where = Preferences::DefaultLocation();
    if (!where.note.empty()) Log::Warning(where.note);
    prefs_ = std::make_unique<Preferences>(where.path);
  } else {
    prefs_ = std::make_unique<Preferences>(settings_.prefsPath);
  }
}

Run::~Run() {
  Quit();
  // Tear the world down while the run is still current: OnDisable / OnDestroy
  // may reach engine services.
  world_.TearDown();
  frames_.ClearHooks();
  scenes_.ClearHooks();
  // Run-wide state goes in the reverse order of its creation.
  while (!stateOrder_.empty()) {
    // State created as A, B, C is destroyed C, B, A.
    state_[stateOrder_.back()].reset();
    stateOrder_.pop_back();
  }
  prefs_.reset();
  g_current = previous_;
}

Run& Run::Current() {
  assert(g_current && "no engine::Run exists");
  return *g_current;
}

Run* Run::CurrentOrNull() { return g_current; }

Construction::Construction() : Construction(Run::Current().World()) {}

void Run::Quit() {
  quitRequested_ = true;
  if (quitHooksRan_) return;
  // Set before notifying, so a hook calling Quit, or the destructor's later call, doesn't notify
  // twice.
  quitHooksRan_ = true;
  world_.NotifyQuit();
}

void Run::SetApplicationPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  world_.NotifyPause(paused);
}

}  // namespace engine
