// The house data file, as a modder or a bad merge may leave it: the loader,
// then the content rules on whatever it accepted.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/house/house_load.h"
#include "game/house/house_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const house::LoadResult result = house::ParseHouse(text, "house.json");
  // Refused with reasons, or accepted without any.
  if (result.house.has_value() == !result.errors.empty()) __builtin_trap();
  if (result.house) (void)house::CheckHouseRules(*result.house);
  return 0;
}
