/*
 * Shared helpers that record calls in the current simulator's trace and write initialisation
 * results to the engine log, keeping no state of their own.
 */
#include "sdk/networks/network_trace.h"

#include "engine/core/log.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk {

void TraceCall(std::string_view network, std::string name, std::string detail) {
  AdSimulator::Current().Trace().Add(std::string(network), TraceKind::Call, std::move(name), std::move(detail));
}

// `error` is used only on failure, which is logged as a warning.
void LogInitialisation(std::string_view sdkName, bool success, const std::string& error) {
  if (success) {
    engine::Log::Info(std::string(kStandInLinePrefix) + std::string(sdkName) + " SDK initialised");
  } else {
    engine::Log::Warning(std::string(kStandInLinePrefix) + std::string(sdkName) + " SDK failed to initialise: " + error);
  }
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace sdk
