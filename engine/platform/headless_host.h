#pragma once
// The headless host: no window, no audio device, fixed 1/60 s frames, so every
// run with the same inputs is the same run.

#include "engine/core/run.h"
#include "engine/platform/frame_driver.h"

namespace engine {

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

/// Runs frames until the run quits or `frames` frames have run (0: no limit).
/// SIGINT and SIGTERM end the loop after the current frame. Returns the number
/// of frames run. A `driver` feeds input before each frame and may stop the
/// loop or choose each frame's time.
long RunHeadless(Run& run, long frames, FrameDriver* driver = nullptr);

/// [Limit: milliseconds] how long a stop signal waits for a host loop to take
/// it up before the process ends where it stands.
inline constexpr int kStopGraceMs = 700;

/// Installs SIGINT/SIGTERM handlers that ask the host loop to stop (install
/// them before the run is made, so that the window library keeps them). A stop
/// no loop takes up within kStopGraceMs (the signal came during a long load,
/// or the run hangs), or a second signal, ends the process with exit code 128
/// + the signal and one line on stderr; the preferences are durable at every
/// write, so nothing stored is lost.
void InstallStopSignals();
bool StopSignalled();
/// Called by a host loop that has seen the stop and now ends the run in order
/// (its teardown takes the time it needs, as the sanitizers want).
void AcknowledgeStop();

}  // namespace engine
