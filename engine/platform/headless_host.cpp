/*
 * Steps a run frame by frame, each frame's time passing through an optional driver, until the run,
 * a signal, the driver or the frame limit ends it.
 */
#include "engine/platform/headless_host.h"

#include <csignal>

namespace engine {

namespace {
// A signal handler may portably do little more than set such a flag.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

void InstallStopSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

bool StopSignalled() { return g_stop != 0; }

long RunHeadless(Run& run, long frames, FrameDriver* driver) {
  long n = 0;
  while (!run.QuitRequested() && !StopSignalled() && (frames <= 0 || n < frames)) {
    if (driver && !driver->BeforeFrame(run)) break;
    run.Frame(driver ? driver->FrameSeconds(kHeadlessFrameSeconds) : kHeadlessFrameSeconds);
    ++n;
  }
  return n;
}

}  // namespace engine
