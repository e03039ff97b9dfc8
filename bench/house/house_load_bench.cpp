// How long the game takes to read a house and build its scene, for the shipped
// house and for the largest house the loader accepts (every list at its cap,
// every size at its range's end). Prints one "figure<TAB>value" line per
// figure; the game's promise is that any accepted house loads in 200 ms.
//
//   bench_house_load        (run from a Release build)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "game/house/house_fields.h"
#include "game/house/house_load.h"
#include "game/house/house_rules.h"
#include "scenes/house_setup.h"
#include "scenes/scene_catalog.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// A 16 x 16 grid of rooms filling the 2 km square, doors and openings between
// them, a chest, a lamp and a key in each, the stairs' steps at their cap, and
// 64 levels with the longest cutscenes. Bare, the rooms hold no furniture:
// wide open floors, the navigation bake's hardest case.
json LargestHouse(bool furnished) {
  const house::HouseFields& f = house::Fields();
  constexpr int kSide = 16;
  const double size = 2000.0 / kSide;
  json h;
  auto room = [](int i, int j) { return "r" + std::to_string(i) + "_" + std::to_string(j); };
  auto corner = [&](int i) { return -1000 + i * size; };
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      h["rooms"].push_back({{"name", room(i, j)}, {"area", 0}, {"min", {corner(i), 0, corner(j)}},
                            {"max", {corner(i) + size, 0, corner(j) + size}}, {"height", 100}});
  for (int k = 0; k < kSide * kSide; ++k) {
    const int i = k / kSide, j = k % kSide;
    const double cx = corner(i) + size / 2, cz = corner(j) + size / 2;
    if (j + 1 < kSide)
      h["doors"].push_back({{"name", "d" + std::to_string(k)}, {"prefab", "door"}, {"rooms", {room(i, j), room(i, j + 1)}},
                            {"pos", {cx, 0, corner(j + 1)}}, {"width", 20}, {"height", 100}});
    if (i + 1 < kSide)
      h["openings"].push_back({{"rooms", {room(i, j), room(i + 1, j)}}, {"pos", {corner(i + 1), 0, cz}}, {"yaw", 90},
                               {"width", 100}, {"height", 100}});
    h["lamps"].push_back({{"room", room(i, j)}, {"pos", {cx, 50, cz}}, {"range", 100}});
    if (!furnished) continue;
    h["furniture"].push_back({{"name", "f" + std::to_string(k)}, {"prefab", "chest"}, {"room", room(i, j)}, {"pos", {cx, 0, cz}}, {"slots", 8}});
    h["keys"].push_back({{"name", "k" + std::to_string(k)}, {"level", 0}, {"in", "f" + std::to_string(k)}, {"slot", k % 8}});
  }
  const int flights = static_cast<int>(f.stairs.maxCount);
  for (int k = 0; k < flights; ++k)
    h["stairs"].push_back({{"name", "s" + std::to_string(k)}, {"room", room(k / kSide, k % kSide)},
                           {"pos", {corner(k / kSide) + 10, 0, corner(k % kSide) + 10}}, {"steps", house::kMaxStepsInAll / flights},
                           {"rise", 1}, {"run", 2}, {"width", 20}});
  json cut = {{"name", "c"}, {"duration", 600}};
  for (std::size_t t = 0; t < f.camera.maxCount; ++t) {
    cut["camera"].push_back({{"t", t}, {"pos", {0, 2, 0}}});
    cut["markers"].push_back({{"t", t}, {"signal", "StopCutScene"}});
    cut["show"].push_back({{"object", "x"}, {"start", 0}, {"end", 1}});
  }
  for (std::size_t l = 0; l < f.levels.maxCount; ++l)
    h["levels"].push_back({{"start", {{"pos", {-990, 0, -990}}}}, {"neededKeys", 64}, {"timeOut", 3600}, {"exits", {"d0"}}, {"cutscene", cut}});
  if (!furnished) h["keys"] = json::array(), h["furniture"] = json::array();  // present, and empty
  h["enemy"] = {{"pos", {0, 0, 0}}, {"viewRadius", 100}, {"viewAngle", 360}};
  return h;
}

// Reads the house, checks its rules and builds the game scene from it, with an empty navigation cache.
bool Measure(const std::string& name, const std::string& path) {
  const auto read = Clock::now();
  const house::LoadResult loaded = house::LoadHouseFile(path);
  if (!loaded.house) {
    std::fprintf(stderr, "bench_house_load: %s is refused: %s\n", path.c_str(), loaded.errors.front().c_str());
    return false;
  }
  std::printf("%s read ms\t%.2f\n", name.c_str(), MsSince(read));
  const auto check = Clock::now();
  (void)house::CheckHouseRules(*loaded.house);
  std::printf("%s rules ms\t%.2f\n", name.c_str(), MsSince(check));
  engine::RunSettings settings;  // preferences in memory, headless
  engine::Run run(settings);
  engine::Screen::SetSize(720, 1280);
  scenes::RegisterAll(run);
  scenes::SetHousePath(run, path);
  const auto build = Clock::now();
  run.LoadSceneNow("Game");
  std::printf("%s load ms (read, rules, scene, bake)\t%.2f\n", name.c_str(), MsSince(build));
  return true;
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("keyhouse_load_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);  // every bake from scratch
  const std::string largest = (folder / "largest.json").string(), bare = (folder / "bare.json").string();
  std::ofstream(largest) << LargestHouse(true).dump();
  std::ofstream(bare) << LargestHouse(false).dump();
  const bool ok = Measure("shipped house", house::ShippedHousePath()) && Measure("largest house", largest) &&
                  Measure("largest house, bare", bare);
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
