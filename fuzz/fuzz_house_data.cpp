// The house data file, as a modder or a bad merge may leave it: the loader,
// the content rules on whatever it accepted, then the game scene built from
// it and played for a few frames (physics, navigation and all), where a house
// the loader let through would do its harm.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/run.h"
#include "game/house/house_load.h"
#include "game/house/house_rules.h"
#include "scenes/house_options.h"
#include "scenes/scene_catalog.h"

namespace {

std::string HousePath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("keyhouse_fuzz_house_" + std::to_string(::getpid()) + ".json")).string();
  return path;
}

void BuildAndPlay(std::string_view text) {
  {
    std::ofstream out(HousePath(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // A run of its own for each house: the run reads its house once.
  engine::Run run{engine::RunSettings{}};
  scenes::RegisterAll(run);
  scenes::SetHousePath(run, HousePath());
  if (!run.LoadSceneNow("Game")) __builtin_trap();
  for (int frame = 0; frame < 3; ++frame) run.Frame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const house::LoadResult result = house::ParseHouse(text, "house.json");
  // Refused with reasons, or accepted without any.
  if (result.house.has_value() == !result.errors.empty()) __builtin_trap();
  if (!result.house) return 0;
  (void)house::CheckHouseRules(*result.house);
  BuildAndPlay(text);
  return 0;
}
