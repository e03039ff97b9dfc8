#pragma once
// Small helpers shared by the SDK stand-ins.

#include <string>
#include <string_view>

#include "sdk/sim/sdk_trace.h"  // MaskedKey

namespace sdk {

/// Records a call of `network`'s SDK that the simulator does not record itself.
void TraceCall(std::string_view network, std::string name, std::string detail = {});
/// The line a vendor SDK prints when its initialisation has finished, as a
/// tester reads it in the device log, after kStandInLinePrefix:
/// "<sdkName> SDK initialised", or "<sdkName> SDK failed to initialise: <error>".
/// Never carries a key.
void LogInitialisation(std::string_view sdkName, bool success, const std::string& error);
/// "True" / "False", as the SDKs print flags.
const char* TrueFalse(bool value);

}  // namespace sdk
