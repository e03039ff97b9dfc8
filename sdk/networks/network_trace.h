#pragma once
// Small helpers shared by the SDK stand-ins.

#include <string>
#include <string_view>

namespace sdk {

/// Records a call of `network`'s SDK that the simulator does not record itself.
void TraceCall(std::string_view network, std::string name, std::string detail = {});
/// `key` with all but its last four characters replaced by '*', for the trace.
std::string MaskedKey(const std::string& key);
/// "True" / "False", as the SDKs print flags.
const char* TrueFalse(bool value);

}  // namespace sdk
