// The advertising configuration as a server may send it: the reader the loader
// uses, then the checker of `keyhouse config check`, on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/remote_config/config_check.h"
#include "ads/remote_config/json_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AC::JsonDataReport report;
  std::string error;
  const auto read = AC::ReadJsonData(text, report, error);
  // A refused document always says why; a read one leaves no complaint.
  if (read.has_value() == !error.empty()) __builtin_trap();
  const auto lines = AC::CheckConfigText(text);
  // The checker refuses exactly what the reader refuses, in one line.
  if (!read && lines.size() != 1) __builtin_trap();
  return 0;
}
