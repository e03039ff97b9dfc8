#include "engine/platform/headless_host.h"

#include <csignal>

#ifndef __EMSCRIPTEN__
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#endif

namespace engine {

namespace {
volatile std::sig_atomic_t g_stop = 0;

#ifndef __EMSCRIPTEN__
volatile std::sig_atomic_t g_signal = 0;
std::atomic<bool> g_acknowledged{false};
sem_t g_wake;

void OnSignal(int signal) {
  g_stop = 1;
  g_signal = signal;
  sem_post(&g_wake);  // async-signal-safe
}

// Wakes at a stop signal. A host loop that takes the stop up ends the run in
// order; a stop nobody takes up within the grace (a long load, a hang) ends
// the process here, as does a second signal. Preferences are durable at every
// write, so ending here loses nothing stored.
void Watch() {
  while (sem_wait(&g_wake) != 0) {
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopGraceMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (sem_trywait(&g_wake) == 0) break;  // a second signal: no more waiting
    if (g_acknowledged) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int signal = g_signal;
  const char line[] = "keyhouse: stopped by a signal during a long step\n";
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, sizeof line - 1);
  ::_exit(128 + signal);
}
#else
void OnSignal(int) { g_stop = 1; }
#endif
}  // namespace

void InstallStopSignals() {
#ifndef __EMSCRIPTEN__
  static const bool watching = [] {
    sem_init(&g_wake, 0, 0);
    std::thread(Watch).detach();
    return true;
  }();
  (void)watching;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
#else
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
#endif
}

bool StopSignalled() { return g_stop != 0; }

void AcknowledgeStop() {
#ifndef __EMSCRIPTEN__
  if (g_stop) g_acknowledged = true;
#endif
}

long RunHeadless(Run& run, long frames, FrameDriver* driver) {
  long n = 0;
  while (!run.QuitRequested() && !StopSignalled() && (frames <= 0 || n < frames)) {
    if (driver && !driver->BeforeFrame(run)) break;
    run.Frame(driver ? driver->FrameSeconds(kHeadlessFrameSeconds) : kHeadlessFrameSeconds);
    ++n;
  }
  AcknowledgeStop();
  return n;
}

}  // namespace engine
