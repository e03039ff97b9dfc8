// The house in a real window (under a virtual display in CI): the frame after
// level 0's opening is a lit, coloured room, not a blank or one-colour frame.
// With KEYHOUSE_SHOTS set to a folder, it also leaves there the screenshots a
// tester looks at: level 0 after its cutscene, a drawer open with its key, the
// hallway with the enemy, the pause panel and the game-over panel.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/preferences.h"
#include "engine/platform/input.h"
#include "engine/platform/window_host.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/player/character_controller.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;

struct Shot {
  keyhouse_test::TestRun t{[] {
    engine::RunSettings s;
    s.headless = false;
    return s;
  }()};
  std::string png;

  explicit Shot(const std::string& name, int level) {
    png = (std::filesystem::temp_directory_path() / ("keyhouse_" + name + "_" + std::to_string(::getpid()) + ".png")).string();
    scenes::RegisterAll(t.run());
    engine::PlayerPrefs::SetInt("currentLevelId", level);
    EXPECT_TRUE(t.run().LoadSceneNow("Game"));
  }
  ~Shot() {
    if (const char* keep = std::getenv("KEYHOUSE_SHOTS")) {
      std::error_code ignored;
      std::filesystem::copy_file(png, std::filesystem::path(keep) / std::filesystem::path(png).filename(),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
    std::remove(png.c_str());
  }
  engine::GameObject* Player() const { return ravo_games::LevelManager::Instance()->Player.Get(); }
  void Place(Vec3 at, float yaw, float pitch) {
    Player()->transform()->setPosition(at);
    Player()->transform()->setEulerAngles(Vec3(0, yaw, 0));
    if (auto* body = Player()->GetComponent<ravo_games::CharacterController>()) body->rotY = pitch;
    if (auto* eyes = engine::Camera::main()) eyes->transform()->setLocalEulerAngles(Vec3(pitch, 0, 0));
  }
  void Tap(Vec3 world) {
    const Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    t.Tap({p.x, p.y});
  }
  /// Draws a few frames in a 720 x 1280 window and writes the last to `png`.
  int Draw() {
    engine::WindowSettings w;
    w.width = 720;
    w.height = 1280;
    w.frames = 3;
    w.screenshotPath = png;
    w.vsync = false;
    return engine::RunWindowed(t.run(), w);
  }
};

// Pixels by coarse colour (4 bits a channel).
std::map<int, int> Histogram(const std::string& path, int& pixels) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
  std::map<int, int> buckets;
  pixels = w * h;
  if (!data) return buckets;
  for (int i = 0; i < pixels; ++i) {
    const unsigned char* p = data + i * 3;
    ++buckets[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
  }
  stbi_image_free(data);
  return buckets;
}

TEST(HouseWindow, LevelZeroAfterItsOpeningIsALitColouredRoom) {
  Shot s("level0", 0);
  s.t.StepSeconds(7.5);
  ASSERT_EQ(s.Draw(), 0) << "no window; is a display (xvfb-run) there?";
  int pixels = 0;
  const auto buckets = Histogram(s.png, pixels);
  ASSERT_GT(pixels, 0);
  int largest = 0;
  for (const auto& [colour, count] : buckets) largest = std::max(largest, count);
  EXPECT_GT(buckets.size(), 40u) << "a house, not a few flat colours";
  EXPECT_LT(largest, pixels / 2) << "no single colour covers half the frame";
}

TEST(HouseWindow, ShotsForTesters) {
  {
    Shot s("drawer", 0);
    s.t.StepSeconds(7.5);
    s.Place({3.4f, 0, 1.55f}, 180, 38);
    s.t.Step();
    engine::GameObject* chest = engine::GameObject::Find("Bedroom Chest");
    ASSERT_NE(chest, nullptr);
    s.Tap(scenes::ChestDrawer(chest, 0)->transform()->GetChild(0)->position());
    s.t.StepSeconds(0.8);
    EXPECT_EQ(s.Draw(), 0);
  }
  {
    Shot s("hallway_enemy", 1);
    s.t.StepSeconds(2.5);
    s.Place({6.6f, 0, 8.5f}, 0, 0);
    s.t.Step();
    EXPECT_EQ(s.Draw(), 0);
  }
  {
    Shot s("pause", 0);
    s.t.StepSeconds(7.5);
    ravo_games::UIManager::Instance()->pauseButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(s.Draw(), 0);
  }
  {
    Shot s("game_over", 1);
    s.t.StepSeconds(2.5);
    s.Place({3.5f, 0, 13.2f}, 90, 5);  // in the side passage the enemy watches
    s.t.StepSeconds(1.0);
    EXPECT_TRUE(ravo_games::UIManager::Instance()->GameOverPanel->activeSelf());
    EXPECT_EQ(s.Draw(), 0);
  }
}

}  // namespace
