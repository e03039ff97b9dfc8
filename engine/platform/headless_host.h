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

/// Installs SIGINT/SIGTERM handlers that ask the host loop to stop.
void InstallStopSignals();
bool StopSignalled();

}  // namespace engine
