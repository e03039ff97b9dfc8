/*
 * Loads the house file once per run and turns its data into what the game scene takes: levels,
 * enemy post and sight, and the boxes that watch the player. The load result lives in the run's
 * own state, so each run has its own house and later calls get the same result. A path has to be
 * set before the first RunHouse call, because nothing is read again after it. When there is no
 * house to build, the error screen shows the messages in its place.
 */
#include "scenes/house_setup.h"

#include <algorithm>
#include <cmath>

#include <iostream>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/house/house_rules.h"
#include "game/level/level_manager.h"
#include "game/level/out_of_house_return.h"
#include "scenes/house_solvable.h"

namespace scenes {

namespace {
// Kept in the run's State, one per run; `path` stays empty unless SetHousePath fills it.
struct HouseSource {
  std::string path;
  bool loaded = false;
  house::LoadResult result;
};
}  // namespace

void SetHousePath(engine::Run& run, std::string path) { run.State<HouseSource>().path = std::move(path); }

const house::LoadResult& RunHouse() {
  HouseSource& source = engine::Run::Current().State<HouseSource>();
  if (source.loaded) return source.result;
  // Set before the load is tried, so a failed load is not repeated and its errors are logged once.
  source.loaded = true;
  const std::string path = source.path.empty() ? house::ShippedHousePath() : source.path;
  // Empty here means that no path was set and the shipped house was not found either.
  if (path.empty()) {
    source.result.errors.push_back("house/house.json: not found under any assets folder");
  } else {
    source.result = house::LoadHouseFile(path);
  }
  for (const std::string& e : source.result.errors) engine::Log::Error(e);
  // Broken rules are only logged: they do not join `errors`, and the house is still returned for
  // use.
  if (source.result.house)
    for (const std::string& v : house::CheckHouseRules(*source.result.house)) engine::Log::Error(v);
  return source.result;
}

int RunHouseCheck(const std::string& path) { return CheckHouseFile(path, std::cout); }

// Start points are matched to levels by index, so `built` must come from the same data, with its
// points in level order.
std::vector<ravo_games::Lvl> HouseLevels(const house::HouseData& data, const BuiltHouse& built, float timeOutFactor) {
  std::vector<ravo_games::Lvl> levels;
  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    const house::Level& l = data.levels[i];
    // A factor of exactly 1 keeps the file's number untouched, even below 1. Otherwise 90 s at
    // 0.75 gives 67.5, which lround takes to 68, and max lifts a result of 0 to 1.
    const int timeOut = timeOutFactor == 1 ? l.timeOut
                                           : std::max(1, static_cast<int>(std::lround(static_cast<double>(l.timeOut) * timeOutFactor)));
    levels.push_back({built.startPoints[i], l.neededKeys, timeOut, l.cutscene.has_value()});
  }
  return levels;
}

ravo_games::OutOfHouseReturn* WatchPlayerInHouse(const house::HouseData& data, ravo_games::LevelManager& levels) {
  auto* watch = engine::GameObject::Create("OutOfHouseReturn")->AddComponent<ravo_games::OutOfHouseReturn>();
  watch->levels = &levels;
  for (const house::Room& r : data.rooms) {
    // The box starts kBelowFloor under the floor, so a player slightly below floor level still
    // counts as inside the room.
    const engine::Vec3 lo(r.minX, r.floorY - ravo_games::OutOfHouseReturn::kBelowFloor, r.minZ);
    const engine::Vec3 hi(r.maxX, r.floorY + r.height, r.maxZ);
    engine::Bounds b;
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    watch->rooms.push_back(b);
  }
  return watch;
}

EnemyPost HouseEnemyPost(const house::HouseData& data) { return {data.enemy.at.position, data.enemy.at.yaw}; }

EnemySight HouseEnemySight(const house::HouseData& data) {
  // Fields not set here keep the defaults of EnemySight.
  EnemySight sight;
  sight.radius = data.enemy.viewRadius;
  sight.angle = data.enemy.viewAngle;
  sight.eyeHeight = data.enemy.eyeHeight;
  return sight;
}

// Makes its own camera, event system and canvas, so it needs nothing from a built house.
void BuildHouseErrorScreen(const std::vector<std::string>& errors) {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->setTag("MainCamera");
  camera->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.08f, 0.05f, 0.05f);
  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("Canvas");
  std::string text = "The house cannot be built:\n";
  // At most 12 messages are put on the screen: 15 errors show 12 and then "... and 3 more".
  for (std::size_t i = 0; i < errors.size() && i < 12; ++i) text += "\n" + errors[i];
  if (errors.size() > 12) text += "\n... and " + std::to_string(errors.size() - 12) + " more (see the log)";
  auto* label = engine::CreateText(canvas->transform(), "HouseErrors", text, engine::Vec2(0.5f, 0.5f), engine::Vec2(0, 0),
                                   engine::Vec2(660, 1200), 24);
  label->rectTransform()->Stretch();
  label->alignment = engine::TextAnchor::MiddleCenter;
}

}  // namespace scenes
