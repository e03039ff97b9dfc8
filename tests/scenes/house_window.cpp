// The house in a real window (under a virtual display in CI): the frame after
// level 0's opening is a lit, coloured room, not a blank or one-colour frame,
// and the enemy stands out against its dark hallway, near and far.
// With KEYHOUSE_SHOTS set to a folder, it also leaves there the screenshots a
// tester looks at (NAME.png): level 0 after its cutscene, a drawer open with
// its key, the hallway with the enemy, the pause panel and the game-over
// panel; and the review sheet (review_*.png, scripts/review_sheet): each
// level's start, the enemy at its post, hunting close and at the catch, a
// locked exit's message, a key taken, the view from inside the hiding closet,
// the HUD at 9:16, 9:19.5 and 3:4, and the key, the tap highlight and an
// exit's sign as colour-blind players see them.
// Without hue, the key, the highlight and the gap of the shut closet are
// measured by brightness too.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/platform/input.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/window_host.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_rooms.h"
#include "engine/render/render_system.h"
#include "engine/render/resolution_scale.h"
#include "engine/ui/button.h"
#include "engine/core/time.h"
#include "game/enemy/catch_framing.h"
#include "game/framework/game_event_manager.h"
#include "game/level/difficulty.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"
#include "game/objects/hiding_place.h"
#include "game/objects/tap_highlight.h"
#include "game/player/character_controller.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/door_prefab.h"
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

  explicit Shot(const std::string& shotName, int level,
                ravo_games::Difficulty difficulty = ravo_games::Difficulty::Normal)
      : name(shotName) {
    png = (std::filesystem::temp_directory_path() / ("keyhouse_" + name + "_" + std::to_string(::getpid()) + ".png")).string();
    scenes::RegisterAll(t.run());
    engine::PlayerPrefs::SetInt("currentLevelId", level);
    ravo_games::WriteDifficulty(difficulty);
    EXPECT_TRUE(t.run().LoadSceneNow("Game"));
  }
  ~Shot() {
    if (const char* keep = std::getenv("KEYHOUSE_SHOTS")) {
      std::error_code ignored;
      std::filesystem::copy_file(png, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
    std::remove(png.c_str());
  }
  std::string name;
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
  /// Stands before the bedroom chest looking down at it and taps its top
  /// drawer (it slides out over the next second; level 0's key lies in it).
  void OpenTheBedroomChestsTopDrawer() {
    Place({3.4f, 0, 1.55f}, 180, 38);
    t.Step();
    engine::GameObject* chest = engine::GameObject::Find("Bedroom Chest");
    ASSERT_NE(chest, nullptr);
    Tap(scenes::ChestDrawer(chest, 0)->transform()->GetChild(0)->position());
  }
  /// Draws a few frames in a `width` x `height` window and writes the last to `png`.
  int Draw(int width = 720, int height = 1280) {
    engine::WindowSettings w;
    w.width = width;
    w.height = height;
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
    ASSERT_NO_FATAL_FAILURE(s.OpenTheBedroomChestsTopDrawer());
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

// An image's pixels, RGB.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  explicit Picture(const std::string& path) {
    int n = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3)) {
      rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
      stbi_image_free(data);
    }
  }
  const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3; }
};

// Relative luminance of an sRGB pixel (as contrast ratios are reckoned).
double Luminance(const unsigned char* p) {
  auto lin = [](unsigned char c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

struct Contrast {
  double ratio = 0, figure = 0, around = 0;
  int figurePixels = 0;
};

// The figure is where the two frames differ (drawn with and without it); the
// hallway around it is the rest of its bounding box grown by half its size.
Contrast MeasureContrast(const Picture& with, const Picture& without) {
  Contrast c;
  if (with.rgb.empty() || with.w != without.w || with.h != without.h) return c;
  std::vector<char> mask(static_cast<std::size_t>(with.w) * with.h, 0);
  int x0 = with.w, y0 = with.h, x1 = -1, y1 = -1;
  double figure = 0;
  for (int y = 0; y < with.h; ++y)
    for (int x = 0; x < with.w; ++x) {
      const unsigned char *a = with.At(x, y), *b = without.At(x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
      mask[static_cast<std::size_t>(y) * with.w + x] = 1;
      figure += Luminance(a);
      ++c.figurePixels;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  if (c.figurePixels == 0) return c;
  const int gx = (x1 - x0) / 2 + 4, gy = (y1 - y0) / 2 + 4;
  double around = 0;
  int aroundPixels = 0;
  for (int y = std::max(0, y0 - gy); y <= std::min(with.h - 1, y1 + gy); ++y)
    for (int x = std::max(0, x0 - gx); x <= std::min(with.w - 1, x1 + gx); ++x)
      if (!mask[static_cast<std::size_t>(y) * with.w + x]) {
        around += Luminance(with.At(x, y));
        ++aroundPixels;
      }
  c.figure = figure / c.figurePixels;
  c.around = aroundPixels ? around / aroundPixels : 0;
  c.ratio = (std::max(c.figure, c.around) + 0.05) / (std::min(c.figure, c.around) + 0.05);
  return c;
}

// sRGB 0..255 to linear light and back.
double Linear(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
unsigned char Encoded(double v) {
  v = std::clamp(v, 0.0, 1.0);
  const double e = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return static_cast<unsigned char>(std::lround(e * 255));
}

// What a player without colour vision, or a deuteranope, sees of `path`: the
// picture, its greyscale (by luminance) and a deuteranope's view (Machado,
// Oliveira and Fernandes' simulation at full severity, in linear light), side
// by side at half size, written over `path`.
void ColourBlindViews(const std::string& path) {
  const Picture p(path);
  if (p.rgb.empty()) return;
  static constexpr double kDeutan[3][3] = {
      {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
  const int w = p.w / 2, h = p.h / 2, gap = 8;
  engine::PixelImage out;
  out.width = 3 * w + 2 * gap;
  out.height = h;
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* src = p.At(2 * x, 2 * y);
      const double lin[3] = {Linear(src[0]), Linear(src[1]), Linear(src[2])};
      const unsigned char grey = Encoded(Luminance(src));
      unsigned char views[3][3] = {{src[0], src[1], src[2]}, {grey, grey, grey}, {}};
      for (int c = 0; c < 3; ++c)
        views[2][c] = Encoded(kDeutan[c][0] * lin[0] + kDeutan[c][1] * lin[1] + kDeutan[c][2] * lin[2]);
      for (int v = 0; v < 3; ++v) {
        std::uint8_t* dst = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + v * (w + gap) + x) * 4;
        dst[0] = views[v][0], dst[1] = views[v][1], dst[2] = views[v][2], dst[3] = 255;
      }
    }
  engine::WritePng(path, out);
}

void ShowEnemyFigure(bool shown) {
  auto* enemy = engine::GameObject::FindWithTag("Enemy");
  ASSERT_NE(enemy, nullptr);
  for (auto* r : enemy->GetComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(shown);
}

TEST(HouseWindow, TheEnemyStandsOutAgainstItsHallwayNearAndFar) {
  struct View {
    const char* name;
    Vec3 at;
  };
  // Down the hallway towards its post (it looks across the hallway, into the side passage).
  const View views[] = {{"near", {6.5f, 0, 8.3f}}, {"far", {6.5f, 0, 3.3f}}};
  for (const View& v : views) {
    std::string with, without;
    {
      Shot s(std::string("contrast_") + v.name, 1);
      s.t.StepSeconds(2.5);
      s.Place(v.at, 0, 4);
      engine::GameObject::Find("Canvas")->SetActive(false);  // the figure, not the HUD
      s.t.Step();
      ASSERT_EQ(s.Draw(), 0);
      with = s.png + ".with.png";
      std::filesystem::copy_file(s.png, with, std::filesystem::copy_options::overwrite_existing);
      ShowEnemyFigure(false);
      ASSERT_EQ(s.Draw(), 0);
      without = s.png + ".without.png";
      std::filesystem::copy_file(s.png, without, std::filesystem::copy_options::overwrite_existing);
    }
    const Contrast c = MeasureContrast(Picture(with), Picture(without));
    std::remove(with.c_str());
    std::remove(without.c_str());
    std::printf("enemy contrast %s: %.2f:1 (figure %.4f, hallway around %.4f, %d pixels)\n", v.name, c.ratio,
                c.figure, c.around, c.figurePixels);
    EXPECT_GT(c.figurePixels, 200) << v.name << ": the figure is not in the picture";
    EXPECT_GE(c.ratio, 3.0) << v.name << ": the enemy melts into its hallway";
  }
}

// Hard, shut in the hallway closet and turned to its doors: the view is dark
// but for a thin upright slit of the lit hallway, the gap between the doors.
TEST(HouseWindow, ShutInTheClosetThePlayerSeesTheHallwayThroughTheGapBetweenItsDoors) {
  std::string shot;
  {
    Shot s("closet_gap", 1, ravo_games::Difficulty::Hard);
    s.t.StepSeconds(2.5);
    auto* closet = engine::FindObjectOfType<ravo_games::HidingPlace>();
    ASSERT_NE(closet, nullptr);
    s.Place(closet->Front(-0.5f), 270, 0);
    engine::GameObject::Find("Canvas")->SetActive(false);
    s.t.StepSeconds(0.2);
    ASSERT_TRUE(closet->Hides(s.Player()->transform()));
    ASSERT_EQ(s.Draw(), 0);
    shot = s.png + ".gap.png";
    std::filesystem::copy_file(s.png, shot, std::filesystem::copy_options::overwrite_existing);
  }
  const Picture p(shot);
  std::remove(shot.c_str());
  ASSERT_FALSE(p.rgb.empty());
  // Each column's mean luminance over the middle half of the height.
  std::vector<double> column(static_cast<std::size_t>(p.w), 0);
  for (int x = 0; x < p.w; ++x) {
    for (int y = p.h / 4; y < 3 * p.h / 4; ++y) column[static_cast<std::size_t>(x)] += Luminance(p.At(x, y));
    column[static_cast<std::size_t>(x)] /= p.h / 2;
  }
  std::vector<double> sorted = column;
  std::sort(sorted.begin(), sorted.end());
  const double dark = sorted[sorted.size() / 2];
  const auto brightest = std::max_element(column.begin(), column.end());
  const int at = static_cast<int>(brightest - column.begin());
  int width = 0;
  for (double c : column) width += c > (dark + *brightest) / 2;
  std::printf("closet gap: %d px wide at x %d of %d, %.4f against %.4f around\n", width, at, p.w, *brightest, dark);
  EXPECT_GT(*brightest, 4 * dark + 0.002) << "no lit gap between the shut doors";
  EXPECT_LT(std::abs(at - p.w / 2), p.w / 6) << "the gap is not before the player";
  EXPECT_GE(width, 4);
  EXPECT_LE(width, p.w / 10) << "a slit, not an open door";
}

// Without hue: a key in its open drawer stands out from the drawer by its
// brightness alone.
TEST(HouseWindow, AKeyInItsDrawerStandsOutByBrightnessAlone) {
  std::string with, without;
  {
    Shot s("colour_key", 0);
    s.t.StepSeconds(7.5);
    ASSERT_NO_FATAL_FAILURE(s.OpenTheBedroomChestsTopDrawer());
    s.t.StepSeconds(1.0);
    engine::GameObject::Find("Canvas")->SetActive(false);
    s.t.Step();
    ASSERT_EQ(s.Draw(), 0);
    with = s.png + ".with.png";
    std::filesystem::copy_file(s.png, with, std::filesystem::copy_options::overwrite_existing);
    engine::GameObject* key = engine::GameObject::FindWithTag("Key");
    ASSERT_NE(key, nullptr);
    for (auto* r : key->GetComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(false);
    ASSERT_EQ(s.Draw(), 0);
    without = s.png + ".without.png";
    std::filesystem::copy_file(s.png, without, std::filesystem::copy_options::overwrite_existing);
  }
  const Contrast c = MeasureContrast(Picture(with), Picture(without));
  std::remove(with.c_str());
  std::remove(without.c_str());
  std::printf("key contrast: %.2f:1 (key %.4f, drawer around %.4f, %d pixels)\n", c.ratio, c.figure, c.around,
              c.figurePixels);
  EXPECT_GT(c.figurePixels, 100) << "the key is not in the picture";
  EXPECT_GE(c.ratio, 3.0) << "the key is told from its drawer by hue only";
}

// Before the bedroom's chest, within a tap's reach; `glow` leaves the tap
// highlight on (stepped to the swell's brightest) or switches it off.
void BeforeTheChest(Shot& s, bool glow) {
  s.t.StepSeconds(7.5);
  auto* highlight = engine::FindObjectOfType<ravo_games::TapHighlight>();
  ASSERT_NE(highlight, nullptr);
  highlight->setEnabled(glow);
  engine::GameObject::Find("Canvas")->SetActive(false);
  s.Place({3.4f, 0, 2.2f}, 180, 30);
  engine::GameObject* chest = engine::GameObject::Find("Bedroom Chest");
  ASSERT_NE(chest, nullptr);
  if (glow) {
    s.t.StepWhile([&] { return !highlight->IsLit(scenes::ChestDrawer(chest, 0)); }, 2);
    ASSERT_TRUE(highlight->IsLit(scenes::ChestDrawer(chest, 0)));
    s.t.StepSeconds(ravo_games::TapHighlight::kPulseSeconds / 4);
  } else {
    s.t.StepSeconds(0.5);
  }
}

// Without hue: the tap highlight shows as a clear brightening of what it lights.
TEST(HouseWindow, TheTapHighlightBrightensWhatItLightsWithoutHue) {
  std::string lit, unlit;
  for (const bool glow : {true, false}) {
    Shot s(glow ? "colour_lit" : "colour_unlit", 0);
    BeforeTheChest(s, glow);
    ASSERT_EQ(s.Draw(), 0);
    std::string& keep = glow ? lit : unlit;
    keep = s.png + ".copy.png";
    std::filesystem::copy_file(s.png, keep, std::filesystem::copy_options::overwrite_existing);
  }
  const Picture a(lit), b(unlit);
  std::remove(lit.c_str());
  std::remove(unlit.c_str());
  ASSERT_FALSE(a.rgb.empty());
  ASSERT_EQ(a.w, b.w);
  double withGlow = 0, without = 0;
  int pixels = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const unsigned char *p = a.At(x, y), *q = b.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 12) continue;
      withGlow += Luminance(p);
      without += Luminance(q);
      ++pixels;
    }
  const double ratio = (withGlow / std::max(pixels, 1) + 0.05) / (without / std::max(pixels, 1) + 0.05);
  std::printf("tap highlight: %.2f:1 brighter over %d pixels\n", ratio, pixels);
  EXPECT_GT(pixels, a.w * a.h / 50) << "the highlight lights too little of the chest";
  EXPECT_GE(ratio, 1.5) << "the highlight is told by hue only";
}

// The review sheet: fixed views a tester (and the README) looks at. Each
// passes when its window drew; what it shows is for the eye.
bool PlayStarted() {
  auto* ui = ravo_games::UIManager::Instance();
  return ui->MainPanel->activeSelf() && ui->MobileControllerPanel->transform()->GetChild(0)->gameObject()->activeSelf();
}

void ToPlay(Shot& s) {
  for (int frames = 0; !PlayStarted() && frames < 60 * 12; ++frames) s.t.Step();
  s.t.StepSeconds(0.5);
}

void PressDoorButton() { ravo_games::UIManager::Instance()->DoorHandler->GetComponent<engine::Button>()->Press(); }

// Fixed views of the house, each drawn several times at the same moment (game
// time stopped) with one drawing shortcut on and off, and the pictures compared.
struct View {
  const char* name;
  int level;
  Vec3 at;
  float yaw, pitch;
  const char* openDoor;  // opened before the view, or null
};
constexpr View kViews[] = {
    {"bedroom_exit_shut", 0, {2.5f, 0, 3}, 90, 0, nullptr},
    {"living_room_door_shut", 1, {6.5f, 0, 5.5f}, 90, 0, nullptr},
    {"living_room_door_open", 1, {6.5f, 0, 5.5f}, 90, 0, "Living Room Door"},
    {"hallway_to_side_passage", 1, {6.5f, 0, 1.5f}, 0, 0, nullptr},
    {"kitchen_to_dining_room_open", 2, {16.5f, 0, 2.5f}, 0, 0, "Dining Room Door"},
    {"entrance_hall_up_to_landing", 5, {15.2f, 0, 12.6f}, 25, -20, nullptr},
    {"landing_nursery_door_shut", 5, {16.5f, 3, 19.5f}, 90, 0, nullptr},
};

// Stands at view `v` with game time stopped and a window open at full
// resolution; draw() gives the picture of the moment.
struct ViewWindow {
  Shot s;
  std::optional<engine::WindowHost> host;
  ViewWindow(const std::string& prefix, const View& v) : s(prefix + v.name, v.level) {
    ToPlay(s);
    if (v.openDoor) {
      scenes::DoorLeaf(engine::GameObject::Find(v.openDoor))->GetComponent<ravo_games::Door>()->Open();
      s.t.StepSeconds(1.3);
    }
    s.Place(v.at, v.yaw, v.pitch);
    s.t.Step();
    engine::Time::setTimeScale(0);  // the enemy, the countdown and the doors hold still between the pictures
    auto& scale = engine::ResolutionScale::Of(s.t.run());
    scale.automatic = false;
    scale.current = scale.setting = 1.0f;
    host.emplace(s.t.run());
    engine::WindowSettings w;
    w.width = 720;
    w.height = 1280;
    w.vsync = false;
    opened = host->Open(w);
  }
  ~ViewWindow() { host->Close(); }
  engine::PixelImage Draw() {
    for (int i = 0; i < 3; ++i) host->Frame();
    return engine::ReadFramebuffer(720, 1280);
  }
  engine::RenderSystem& render() { return engine::RenderSystem::Of(s.t.run()); }
  bool opened = false;
};

// Pixels whose colour differs between `a` and `b` by more than `levels` in a channel.
int PixelsDiffering(const engine::PixelImage& a, const engine::PixelImage& b, int levels = 0) {
  int differ = 0;
  for (std::size_t i = 0; i + 2 < a.rgba.size() && i + 2 < b.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > levels) {
        ++differ;
        break;
      }
  return differ;
}

// Rooms hidden by walls and shut doors are not drawn; the picture must not
// show it: each view with those rooms left out and with every room drawn.
TEST(HouseWindow, LeavingOutTheRoomsWallsAndShutDoorsHideChangesNoPixel) {
  for (const View& v : kViews) {
    ViewWindow view("rooms_", v);
    ASSERT_TRUE(view.opened) << "no window; is a display (xvfb-run) there?";
    const engine::PixelImage left = view.Draw();
    const int hidden = view.render().stats().hiddenByRooms;
    engine::RenderRooms::Of(view.s.t.run()).enabled = false;
    const engine::PixelImage whole = view.Draw();
    ASSERT_EQ(left.rgba.size(), whole.rgba.size());
    ASSERT_FALSE(left.rgba.empty());
    const int differ = PixelsDiffering(left, whole);
    if (const char* keep = std::getenv("KEYHOUSE_SHOTS")) {
      engine::WritePng(std::string(keep) + "/rooms_" + v.name + ".png", left);
      engine::WritePng(std::string(keep) + "/rooms_" + v.name + "_whole.png", whole);
    }
    std::printf("rooms left out %s: %d renderers hidden, %d pixels differ\n", v.name, hidden, differ);
    EXPECT_GT(hidden, 0) << v.name << ": nothing was left out, so the comparison shows nothing";
    EXPECT_EQ(differ, 0) << v.name;
  }
}

// A box is shaded only with the lamps that can light what the camera sees of
// it, tile by tile of the screen where that leaves lamps out; the picture must
// not show it. Tile by tile against the whole box with the same lamps: no
// pixel may differ. Lamps by face against every lamp in reach of each box: the
// batches then group otherwise, so where two pieces of the same depth meet
// (a door's trim on its frame) the one drawn last may change; nothing else.
TEST(HouseWindow, LightingBoxesOnlyByLampsThatReachWhatShowsChangesNoPixel) {
  int tiledViews = 0;
  for (const View& v : kViews) {
    ViewWindow view("lamps_", v);
    ASSERT_TRUE(view.opened) << "no window; is a display (xvfb-run) there?";
    const engine::PixelImage tiled = view.Draw();
    const engine::RenderStats split = view.render().stats();
    view.render().lampsByTile = false;
    const engine::PixelImage whole = view.Draw();
    view.render().lampsByFace = false;
    const engine::PixelImage everyLamp = view.Draw();
    ASSERT_FALSE(tiled.rgba.empty());
    const int byTile = PixelsDiffering(tiled, whole);
    const int byFace = PixelsDiffering(whole, everyLamp);
    std::printf("lamps %s: %d of %d draw calls by tile, %d pixels differ by tile, %d by face\n", v.name,
                split.tiledDrawCalls, split.drawCalls, byTile, byFace);
    if (split.tiledDrawCalls > 0) ++tiledViews;
    EXPECT_EQ(byTile, 0) << v.name;
    EXPECT_LE(byFace, 8) << v.name;
  }
  EXPECT_GT(tiledViews, 0) << "no view was shaded tile by tile, so the comparison shows nothing";
}

// Below full size the 3D view is drawn smaller and stretched over the screen;
// the picture must be the full-size one, softer, not shifted, flipped or cut.
TEST(HouseWindow, TheViewDrawnAtHalfSizeIsTheFullSizePictureStretched) {
  Shot s("half_size_view", 1);
  ToPlay(s);
  s.Place({6.5f, 0, 1.5f}, 0, 0);  // down the hallway to the side passage
  s.t.Step();
  engine::Time::setTimeScale(0);
  auto& scale = engine::ResolutionScale::Of(s.t.run());
  scale.automatic = false;
  engine::WindowHost host(s.t.run());
  engine::WindowSettings w;
  w.width = 720;
  w.height = 1280;
  w.vsync = false;
  ASSERT_TRUE(host.Open(w)) << "no window; is a display (xvfb-run) there?";
  const auto draw = [&](float at) {
    scale.current = scale.setting = at;
    for (int i = 0; i < 3; ++i) host.Frame();
    return engine::ReadFramebuffer(720, 1280);
  };
  const engine::PixelImage full = draw(1.0f);
  const engine::PixelImage half = draw(0.5f);
  host.Close();
  ASSERT_EQ(full.rgba.size(), half.rgba.size());
  ASSERT_FALSE(full.rgba.empty());
  // Mean difference per channel, with the rows of `b` read from `shift` rows further down (wrapping).
  const auto meanDifference = [](const engine::PixelImage& a, const engine::PixelImage& b, int shift) {
    double sum = 0;
    const std::size_t row = static_cast<std::size_t>(a.width) * 4;
    for (int y = 0; y < a.height; ++y)
      for (std::size_t x = 0; x < row; ++x)
        if (x % 4 != 3)
          sum += std::abs(static_cast<int>(a.rgba[static_cast<std::size_t>(y) * row + x]) -
                          static_cast<int>(b.rgba[static_cast<std::size_t>((y + shift) % a.height) * row + x]));
    return sum / (static_cast<double>(a.width) * a.height * 3);
  };
  const double same = meanDifference(full, half, 0);
  const double shifted = meanDifference(full, half, 16);
  if (const char* keep = std::getenv("KEYHOUSE_SHOTS")) {
    engine::WritePng(std::string(keep) + "/half_size_full.png", full);
    engine::WritePng(std::string(keep) + "/half_size_half.png", half);
  }
  std::printf("half-size view: mean difference %.2f levels from the full-size one, %.2f when 16 rows off\n", same,
              shifted);
  EXPECT_LT(same, 3.0) << "the stretched view is not the full-size picture";
  EXPECT_LT(same * 2, shifted) << "the comparison cannot tell a picture 16 rows off";
}

TEST(HouseWindow, ReviewSheet) {
  if (!std::getenv("KEYHOUSE_SHOTS")) GTEST_SKIP() << "the review sheet is drawn by scripts/review_sheet";
  for (int level = 0; level < 6; ++level) {
    Shot s("review_level" + std::to_string(level) + "_start", level);
    ToPlay(s);
    EXPECT_EQ(s.Draw(), 0) << level;
  }
  {
    // At its post, seen from the hallway beside its view.
    Shot s("review_enemy_post", 1);
    ToPlay(s);
    s.Place({5.6f, 0, 10.6f}, 18, 8);
    s.t.Step();
    EXPECT_EQ(s.Draw(), 0);
  }
  for (const bool caught : {false, true}) {
    // Hunting: down the hallway towards the player; then the catch, the view on its face.
    Shot s(caught ? "review_catch" : "review_enemy_hunting", 1);
    ToPlay(s);
    s.Place({6.5f, 0, 3.0f}, 0, 6);
    ravo_games::GameEventManager::Instance()->OnTimeOut();
    s.t.StepSeconds(4.0);
    if (caught) {
      for (int frames = 0; !s.t.Logged("Caught") && frames < 60 * 8; ++frames) s.t.Step();
      EXPECT_TRUE(s.t.Logged("Caught"));
      // The view has settled on its face; the picture holds that moment,
      // before the strike and the game-over panel.
      s.t.StepSeconds(ravo_games::CatchFraming::kFrameSeconds + 0.02);
      engine::Time::setTimeScale(0);
    }
    EXPECT_EQ(s.Draw(), 0);
  }
  {
    // Level 0's exit with no key: the door shakes and says why.
    Shot s("review_locked_exit", 0);
    ToPlay(s);
    s.Place({4.3f, 0, 3.0f}, 90, 6);
    s.t.StepSeconds(0.3);
    PressDoorButton();
    s.Place({1.4f, 0, 3.0f}, 90, -14);  // stepped back to see the door, its sign and the message
    s.t.StepSeconds(0.3);
    EXPECT_EQ(s.Draw(), 0);
  }
  {
    // The same exit's sign from the hallway side.
    Shot s("review_exit_from_the_hallway", 1);
    ToPlay(s);
    s.Place({7.6f, 0, 3.0f}, 270, -12);
    s.t.StepSeconds(0.3);
    EXPECT_EQ(s.Draw(), 0);
  }
  {
    // For colour-blind players: the key in its open drawer (the chest's
    // drawers glowing, in reach) and an exit's sign, each beside its
    // greyscale and a deuteranope's view.
    Shot s("review_colour_key", 0);
    ToPlay(s);
    ASSERT_NO_FATAL_FAILURE(s.OpenTheBedroomChestsTopDrawer());
    s.t.StepSeconds(1.0);
    EXPECT_EQ(s.Draw(), 0);
    ColourBlindViews(s.png);
  }
  {
    Shot s("review_colour_highlight", 0);
    BeforeTheChest(s, true);
    EXPECT_EQ(s.Draw(), 0);
    ColourBlindViews(s.png);
  }
  {
    Shot s("review_colour_exit", 1);
    ToPlay(s);
    s.Place({7.6f, 0, 3.0f}, 270, -12);
    s.t.StepSeconds(0.3);
    EXPECT_EQ(s.Draw(), 0);
    ColourBlindViews(s.png);
  }
  {
    // Hard: hidden in the hallway closet, its doors shut: the hallway shows
    // through the gap between them.
    Shot s("review_closet_inside", 1, ravo_games::Difficulty::Hard);
    ToPlay(s);
    auto* closet = engine::FindObjectOfType<ravo_games::HidingPlace>();
    ASSERT_NE(closet, nullptr);
    s.Place(closet->Front(-0.5f), 270, 0);  // walked straight in, turned to the doors
    s.t.StepSeconds(0.3);
    EXPECT_TRUE(closet->Hides(s.Player()->transform()));
    EXPECT_EQ(s.Draw(), 0);
  }
  const struct {
    const char* name;
    int width, height;
  } huds[] = {{"review_hud_9x16", 720, 1280}, {"review_hud_9x19.5", 540, 1170}, {"review_hud_3x4", 768, 1024}};
  for (const auto& h : huds) {
    // In the living room's door way, looking down the hallway: every control shows.
    Shot s(h.name, 1);
    ToPlay(s);
    s.Place({7.2f, 0, 5.5f}, 0, 2);
    s.t.StepSeconds(0.3);
    EXPECT_EQ(s.Draw(h.width, h.height), 0) << h.name;
  }
  {
    Shot s("review_key_taken", 0);
    ToPlay(s);
    ASSERT_NO_FATAL_FAILURE(s.OpenTheBedroomChestsTopDrawer());
    s.t.StepSeconds(1.0);
    engine::GameObject* key = engine::GameObject::FindWithTag("Key");
    ASSERT_NE(key, nullptr);
    s.Tap(key->transform()->position());
    s.t.StepSeconds(0.2);
    EXPECT_EQ(s.Draw(), 0);
  }
}

}  // namespace
