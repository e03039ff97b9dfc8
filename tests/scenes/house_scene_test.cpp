// The game scene built from the house data: every stored level reaches play,
// the scenes load without error lines, and a broken house file is shown, not
// crashed on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/game_event_manager.h"
#include "engine/nav/nav_mesh.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/scene_manager.h"
#include "game/framework/sound_manager.h"
#include "game/house/house_rules.h"
#include "game/level/key_detector.h"
#include "game/player/mobile_controller.h"
#include "game/house/house_load.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/time_line_manager.h"
#include "game/level/ui_manager.h"
#include "scenes/house_setup.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;

// Keeps the warning and error lines of a run.
class ProblemSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, std::string_view line) override {
    // The sink keeps its own copy of the text, because a string_view does not own what it points
    // at and the tests read the lines long after the call.
    if (level != engine::LogLevel::Info) lines.emplace_back(line);
  }
  std::vector<std::string> lines;
};

// One run of the game with the house scenes registered and its problem lines at hand. The tests
// that go through levels or scenes make a new one on each pass, so that lines logged for one
// cannot count against the next.
struct HouseRun {
  // Must stay declared before `t`: members are initialised in declaration order, and the lambda
  // that builds the settings for `t` already copies this pointer.
  std::shared_ptr<ProblemSink> problems = std::make_shared<ProblemSink>();
  TestRun t{[this] {
    engine::RunSettings s;
    s.sinks.push_back(problems);
    return s;
  }()};
  HouseRun() { scenes::RegisterAll(t.run()); }
};

// Judges the hand-over to play from the panels alone: the main panel is up, the tutorial is gone
// and the first two children of the controls panel are active. It uses the UIManager without a
// null check, so the Game scene must be loaded first.
bool PlayBegun() {
  auto* ui = ravo_games::UIManager::Instance();
  auto* controls = ui->MobileControllerPanel->transform();
  return ui->MainPanel->activeSelf() && !ui->TutoPanel->gameObject()->activeSelf() &&
         controls->GetChild(0)->gameObject()->activeSelf() && controls->GetChild(1)->gameObject()->activeSelf();
}

// The countdown text expected for a number of seconds: 90 gives "01:30". Minutes are not folded
// into hours, so 3600 gives "60:00".
std::string Clock(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

TEST(HouseSceneTest, EveryStoredLevelReachesPlayAtItsStartWithItsFullCountdown) {
  const house::LoadResult shipped = house::LoadHouseFile(house::ShippedHousePath());
  ASSERT_TRUE(shipped.house);
  for (std::size_t level = 0; level < shipped.house->levels.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    HouseRun r;
    // Set before the load, so that the scene starts at this level and not at the default one.
    engine::PlayerPrefs::SetInt("currentLevelId", static_cast<int>(level));
    ASSERT_TRUE(r.t.run().LoadSceneNow("Game"));
    int frames = 0;
    // Stops at the first frame of play or after 720 steps. The assertion after it is needed
    // because the loop ends the same way in both cases.
    while (!PlayBegun() && frames < 60 * 12) {
      r.t.Step();
      ++frames;
    }
    ASSERT_TRUE(PlayBegun()) << "no hand-over to play in 12 s";
    const house::Level& data = shipped.house->levels[level];
    // Read on the very frame play begins; further steps before this line would let the countdown
    // run and the full time would no longer show.
    EXPECT_EQ(ravo_games::UIManager::Instance()->TimerTxt->text, Clock(data.timeOut));
    EXPECT_EQ(ravo_games::LevelManager::Instance()->currentLevelId, static_cast<int>(level));
    auto* player = ravo_games::LevelManager::Instance()->Player.Get();
    const engine::Vec3 at = player->transform()->position();
    // Adds the x and z offsets and leaves the height out. Being 0.2 off on both axes gives 0.4 and
    // fails, though the straight distance is only about 0.28.
    EXPECT_LT(std::abs(at.x - data.start.position.x) + std::abs(at.z - data.start.position.z), 0.3f);
    // The keys it starts with (what the passage into it leaves) and its own
    // hidden keys make exactly what its exit needs; the key panel shows the
    // held ones lit.
    const int held = player->GetComponent<ravo_games::Inventory>()->key->count;
    const auto own = std::count_if(shipped.house->keys.begin(), shipped.house->keys.end(),
                                   [&](const house::KeySpot& k) { return k.level == static_cast<int>(level); });
    // For example, a level that needs 3 keys and hides 2 of its own must start with 1 in the
    // inventory.
    EXPECT_EQ(held + own, data.neededKeys);
    const engine::Transform* panel = ravo_games::UIManager::Instance()->KeyPanel.Get();
    int lit = 0;
    for (int i = 0; i < panel->childCount(); ++i) {
      const engine::GameObject* slot = panel->GetChild(i)->gameObject();
      // An inactive slot is not counted whatever its colour; an active one counts as lit when its
      // image is more than half opaque.
      if (slot->activeSelf() && slot->GetComponent<engine::Image>()->color.a > 0.5f) ++lit;
    }
    EXPECT_EQ(lit, held);
    EXPECT_EQ(r.problems->lines, std::vector<std::string>{});
  }
}

TEST(HouseSceneTest, EachSceneLoadsWithoutProblemLinesAndTheGameFindsItsManagers) {
  for (const char* scene : {"Menu", "Game", "AC_TestScene", "Demo", "Objects"}) {
    SCOPED_TRACE(scene);
    HouseRun r;
    ASSERT_TRUE(r.t.run().FindScene(scene));
    ASSERT_TRUE(r.t.run().LoadSceneNow(scene));
    // Two seconds of play let the objects' first updates run too, so a problem that shows only
    // after loading is also caught.
    r.t.StepSeconds(2);
    EXPECT_EQ(r.problems->lines, std::vector<std::string>{});
    // The manager checks below hold for the Game scene only. The name is made a std::string so
    // that the text is compared, not the pointers.
    if (std::string(scene) != "Game") continue;
    auto* levels = ravo_games::LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    // The six is written out here and again for the cutscenes, so a house with another number of
    // levels needs both changed.
    EXPECT_EQ(levels->lvl.size(), 6u);
    EXPECT_TRUE(levels->Player);
    EXPECT_TRUE(levels->timeLineManager);
    EXPECT_EQ(levels->timeLineManager->CutScenes.size(), 6u);
    EXPECT_TRUE(levels->transactionPanel);
    EXPECT_NE(ravo_games::UIManager::Instance(), nullptr);
    EXPECT_NE(ravo_games::GameEventManager::Instance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<ravo_games::SceneManager>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<ravo_games::KeyDetector>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<ravo_games::AIController>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<ravo_games::MobileController>(), nullptr);
    // The sound manager with its three sources and six clips; the surroundings loop the main sound.
    auto* sound = engine::FindObjectOfType<ravo_games::SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->PlayerAS && sound->TulvoAS && sound->EnviremmentAS);
    // An assertion, not an expectation, because clip 0 is indexed below.
    ASSERT_EQ(sound->AudioClips.size(), 6u);
    for (const auto& clip : sound->AudioClips) EXPECT_NE(clip, nullptr);
    EXPECT_EQ(sound->EnviremmentAS->clip, sound->AudioClips[0]);
    EXPECT_TRUE(sound->EnviremmentAS->loop);
    EXPECT_TRUE(sound->EnviremmentAS->isPlaying()) << "the ambient loop plays";
  }
}

// Every way a level asks for runs over the navigation mesh, from its start
// point to each hiding place of its keys and on to its exit's mat, and none of
// it lies in the enemy's view at its post.
TEST(HouseSceneTest, EveryLevelsWayRunsOverTheNavMeshOutOfTheEnemysView) {
  HouseRun r;
  ASSERT_TRUE(r.t.run().LoadSceneNow("Game"));
  r.t.Step();
  const house::HouseData& data = *scenes::RunHouse().house;
  for (std::size_t level = 0; level < data.levels.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const house::Level& l = data.levels[level];
    engine::NavMeshHit hit;
    // Snaps the start to the mesh within 0.4 units; the way then begins at the snapped point.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(l.start.position, hit, 0.4f)) << "start point off the navmesh";
    std::vector<engine::Vec3> stops{hit.position};
    for (const house::KeySpot& k : data.keys) {
      if (k.level != static_cast<int>(level)) continue;
      const engine::Vec3 at = house::KeyPlace(data, k);
      const house::Furniture* f = k.hideIn.empty() ? nullptr : data.FindFurniture(k.hideIn);
      const float yaw = f ? f->at.yaw * engine::Deg2Rad : 0.0f;
      // A key inside furniture is reached from the front, so its stop lies one unit out along the
      // way the furniture faces: at yaw 90 that is x + 1. A key lying in the open is its own stop.
      stops.push_back(f ? at + 1.0f * engine::Vec3(std::sin(yaw), 0, std::cos(yaw)) : at);
    }
    const house::Door* exit = data.FindDoor(l.exits.front());
    ASSERT_NE(exit, nullptr);
    const float yaw = exit->at.yaw * engine::Deg2Rad;
    const engine::Vec3 normal(std::sin(yaw), 0, std::cos(yaw));
    // One point on each side of the door. The loop below keeps a side only if its room belongs to
    // the same area as the start's room.
    const engine::Vec3 mats[] = {exit->at.position + normal, exit->at.position - normal};
    const house::Room* startRoom = data.RoomAt(l.start.position);
    for (const engine::Vec3& m : mats)
      if (const house::Room* room = data.RoomAt(m); room && startRoom && room->area == startRoom->area) stops.push_back(m);
    // Walks the stops in order, the keys as the data lists them, and checks each leg from the stop
    // before it.
    for (std::size_t i = 1; i < stops.size(); ++i) {
      std::vector<engine::Vec3> corners;
      ASSERT_TRUE(engine::NavMesh::CalculatePath(stops[i - 1], stops[i], corners)) << "no way to stop " << i;
      for (std::size_t c = 1; c < corners.size(); ++c)
        for (float t = 0; t <= 1.0f; t += 0.05f) {
          // The samples divide each straight piece into twentieths, so a piece 2 units long is
          // tested every 0.1 units and a longer one more coarsely.
          const engine::Vec3 p = glm::mix(corners[c - 1], corners[c], t);
          EXPECT_FALSE(house::InEnemyView(data, p)) << "seen at " << p.x << ", " << p.z;
        }
    }
  }
}

TEST(HouseSceneTest, ABrokenHouseFileIsShownWithItsMessagesInsteadOfAHouse) {
  // The process id keeps test processes running side by side from writing the same file.
  const std::string path = (std::filesystem::temp_directory_path() / ("keyhouse_broken_" + std::to_string(::getpid()) + ".json")).string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the game reads it.
  std::ofstream(path) << R"({"rooms": [], "doors": [], "furniture": [], "keys": [], "levels": [{"start": {"pos": [0, 0, 0]}}]})";
  HouseRun r;
  // The path must be set before the scene loads, since the load is what builds the house from it.
  scenes::SetHousePath(r.t.run(), path);
  ASSERT_TRUE(r.t.run().LoadSceneNow("Game"));
  r.t.StepSeconds(1);
  // Removed ahead of the checks below, so that a failed assertion there does not leave the file
  // behind.
  std::remove(path.c_str());
  auto* shown = engine::GameObject::Find("HouseErrors");
  ASSERT_NE(shown, nullptr);
  const std::string text = shown->GetComponent<engine::Text>()->text;
  // Together with the next check this shows that reading goes on after the first problem: one
  // message is about a level, the other about the house as a whole.
  EXPECT_NE(text.find(path + ": levels[0]: missing \"neededKeys\""), std::string::npos) << text;
  EXPECT_NE(text.find(path + ": house: missing \"enemy\""), std::string::npos) << text;
  EXPECT_EQ(engine::GameObject::Find("LevelManager"), nullptr);
  EXPECT_FALSE(r.problems->lines.empty()) << "the messages are logged too";
}

// A house the loader refuses for a value out of its range is refused by the
// game the same way: the one line naming the entry, then the error screen.
TEST(HouseSceneTest, AShippedHouseWithANumberOutOfItsRangeIsRefusedWithOneLineAndTheErrorScreen) {
  const std::string path = (std::filesystem::temp_directory_path() / ("keyhouse_range_" + std::to_string(::getpid()) + ".json")).string();
  {
    std::ifstream in(house::ShippedHousePath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"viewRadius\": ";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // Puts the bad number in front of the old one and gives the old one a new name: `"viewRadius":
    // 8` would become `"viewRadius": 1e39, "was": 8`. The document stays valid JSON whatever the
    // shipped value is.
    text.insert(at + from.size(), "1e39, \"was\": ");
    std::ofstream(path) << text;
  }
  HouseRun r;
  scenes::SetHousePath(r.t.run(), path);
  ASSERT_TRUE(r.t.run().LoadSceneNow("Game"));
  r.t.StepSeconds(1);
  std::remove(path.c_str());
  // 1e39 is above the largest float, about 3.4e38, so the message can name it only if the value is
  // still a double when its range is checked.
  const std::string line = path + ": enemy: \"viewRadius\" 1e+39 lies outside 0 to 100";
  // Exactly one line also means that the added "was" entry brings no message of its own.
  ASSERT_EQ(r.problems->lines.size(), 1u) << r.problems->lines.front();
  EXPECT_NE(r.problems->lines.front().find(line), std::string::npos) << r.problems->lines.front();
  auto* shown = engine::GameObject::Find("HouseErrors");
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->GetComponent<engine::Text>()->text.find(line), std::string::npos);
  // With no LevelManager in the scene, the error text stands in place of the game and not on top
  // of it.
  EXPECT_EQ(engine::GameObject::Find("LevelManager"), nullptr);
}

}  // namespace
