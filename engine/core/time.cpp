/*
 * Reads each value from the time state of the current run, so a fresh run brings its own clock; a
 * run must exist before any call.
 */
#include "engine/core/time.h"

#include "engine/core/run.h"

namespace engine {

double Time::time() { return Run::Current().GetTime().time; }
double Time::unscaledTime() { return Run::Current().GetTime().unscaledTime; }
float Time::deltaTime() { return Run::Current().GetTime().deltaTime; }
float Time::unscaledDeltaTime() { return Run::Current().GetTime().unscaledDeltaTime; }
float Time::timeScale() { return Run::Current().GetTime().timeScale; }
// Changes the stored factor only; deltaTime is not recomputed here.
void Time::setTimeScale(float scale) { Run::Current().GetTime().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return Run::Current().GetTime().frameCount; }

}  // namespace engine
