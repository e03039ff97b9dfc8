/*
 * Keeps the initialisation count and last identifier per run, and traces each call with the
 * identifier masked to at most its last four characters.
 */
#include "sdk/push/one_signal.h"

#include "engine/core/run.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk {

OneSignal& OneSignal::Of(engine::Run& run) { return run.State<OneSignal>(); }
OneSignal& OneSignal::Default() { return Of(engine::Run::Current()); }

void OneSignal::Initialize(const std::string& appId) {
  ++initializeCount_;
  appId_ = appId;
  AdSimulator::Current().Trace().Add("OneSignal", TraceKind::Call, "Initialize", MaskedKey(appId));
}

}  // namespace sdk
