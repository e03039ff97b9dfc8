// Opens a real window (under a virtual display in CI), draws a coloured cube
// and a button, writes the screenshot and checks pixels at known points.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/window_host.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_run.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

struct Rgb {
  int r, g, b;
};

class Png {
 public:
  explicit Png(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, &n_, 3); }
  ~Png() {
    if (data_) stbi_image_free(data_);
  }
  bool ok() const { return data_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  /// x, y from the top-left, as the file stores them.
  Rgb At(int x, int y) const {
    const unsigned char* p = data_ + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

class WindowSmoke : public ::testing::Test {
 protected:
  keyhouse_test::TestRun t{[] {
    engine::RunSettings s;
    s.headless = false;
    return s;
  }()};
  std::string png = (std::filesystem::temp_directory_path() / ("keyhouse_smoke_" + std::to_string(::getpid()) + ".png")).string();
  void TearDown() override { std::remove(png.c_str()); }

  /// Runs `frames` windowed frames at width × height; writes the screenshot when asked.
  int RunWindow(int width, int height, int frames, bool screenshot) {
    engine::WindowSettings w;
    w.width = width;
    w.height = height;
    w.frames = frames;
    if (screenshot) w.screenshotPath = png;
    w.vsync = false;
    return engine::RunWindowed(t.run(), w);
  }

  void Scene() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition(Vec3(0, 0, -4));
    cam->AddComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0, 1);
    // Unlit, so the colour on screen is exactly the material's.
    auto* cube = engine::GameObject::Create("Cube");
    cube->transform()->setEulerAngles(Vec3(0, 30, 0));
    auto* renderer = engine::AddPrimitiveRenderer(cube, engine::PrimitiveType::Cube, Color(1, 0, 0));
    renderer->material()->setUnlit(true);
    engine::CreateEventSystem();
    auto* canvas = engine::CreateCanvas("Canvas");
    // Bottom-centre, 300 × 120 canvas units; the window is half the reference size.
    engine::CreateButton(canvas->transform(), "Button", "OK", Vec2(0.5f, 0), Vec2(0, 60), Vec2(300, 120),
                         Color(0, 0, 1, 1));
  }
};

TEST_F(WindowSmoke, ACubeAndAButtonAreDrawnAndTheScreenshotIsWritten) {
  Scene();
  ASSERT_EQ(RunWindow(360, 640, 3, true), 0) << "no window; is a display (xvfb-run) there?";
  Png image(png);
  ASSERT_TRUE(image.ok());
  ASSERT_EQ(image.width(), 360);
  ASSERT_EQ(image.height(), 640);
  Rgb centre = image.At(180, 320);
  EXPECT_GT(centre.r, 230);
  EXPECT_LT(centre.g + centre.b, 20);
  Rgb corner = image.At(5, 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 10);
  // The button: canvas scale 0.5, so 150 × 60 pixels, 30 pixels above the bottom edge.
  Rgb button = image.At(180 - 60, 640 - 30 - 10);
  EXPECT_LT(button.r + button.g, 20);
  EXPECT_GT(button.b, 230);
  Rgb beside = image.At(180 - 100, 640 - 30 - 10);
  EXPECT_LT(beside.r + beside.g + beside.b, 10);
  // Its label: some pixels in the middle of the button are light.
  int light = 0;
  for (int x = 160; x < 200; ++x)
    for (int y = 640 - 70; y < 640 - 50; ++y) {
      Rgb p = image.At(x, y);
      if (p.r > 200 && p.g > 200) ++light;
    }
  EXPECT_GT(light, 10);
  EXPECT_GE(engine::UISystem::Of(t.run()).lastDrawCalls(), 1);
}

TEST_F(WindowSmoke, TransparentMaterialsBlendOverOpaqueOnesAndDisabledRenderersAreNotDrawn) {
  // Made first and nearest, so only the renderer's ordering puts them over the red cube.
  auto* glass = engine::GameObject::Create("Glass");
  glass->transform()->setPosition(Vec3(0, 0, -1.5f));
  auto* g = engine::AddPrimitiveRenderer(glass, engine::PrimitiveType::Cube, Color(0, 0, 1, 0.5f));
  g->material()->setUnlit(true);
  g->material()->setBlendMode(engine::BlendMode::Transparent);
  auto* hidden = engine::GameObject::Create("Hidden");
  hidden->transform()->setPosition(Vec3(0, 0, -2.5f));
  auto* h = engine::AddPrimitiveRenderer(hidden, engine::PrimitiveType::Cube, Color(0, 1, 0));
  h->material()->setUnlit(true);
  h->setEnabled(false);
  Scene();
  ASSERT_EQ(RunWindow(360, 640, 2, true), 0);
  Png image(png);
  ASSERT_TRUE(image.ok());
  Rgb centre = image.At(180, 320);
  EXPECT_NEAR(centre.r, 128, 6);
  EXPECT_LT(centre.g, 6);
  EXPECT_NEAR(centre.b, 128, 6);
}

TEST_F(WindowSmoke, TexturesShowOnMaterialsAndSprites) {
  Scene();
  // The cube's own material gets a texture: its white-tinted colour is the texture's.
  auto* cube = engine::GameObject::Find("Cube");
  auto* m = cube->GetComponent<engine::MeshRenderer>()->material();
  m->setColor(Color::white());
  m->setMainTexture(engine::Texture2D::Solid(Color(0, 1, 0), 4));
  auto* canvas = engine::CreateCanvas("Sprites");
  auto* icon = engine::CreateImage(canvas->transform(), "Icon", Vec2(0, 1), Vec2(0, 0), Vec2(100, 100));
  icon->sprite = engine::Sprite::Create(engine::Texture2D::Solid(Color(1, 1, 0), 8), "Yellow");
  ASSERT_EQ(RunWindow(360, 640, 2, true), 0);
  Png image(png);
  ASSERT_TRUE(image.ok());
  Rgb centre = image.At(180, 320);
  EXPECT_LT(centre.r + centre.b, 10);
  EXPECT_GT(centre.g, 245);
  Rgb sprite = image.At(20, 20);  // top-left corner, 50 × 50 pixels at this scale
  EXPECT_GT(sprite.r, 245);
  EXPECT_GT(sprite.g, 245);
  EXPECT_LT(sprite.b, 10);
}

TEST_F(WindowSmoke, IdenticalMeshesShareOneDrawCallAndWhatIsOutOfViewIsLeftOut) {
  Scene();
  auto shared = std::make_shared<engine::Material>("Shared", Color(0, 1, 0));
  const auto box = [](Vec3 at, std::shared_ptr<engine::Material> material) {
    auto* o = engine::GameObject::Create("Box");
    o->transform()->setPosition(at);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    r->setSharedMaterial(std::move(material));
  };
  // In view, 8 m ahead; half with a material of their own that looks the same.
  for (int i = 0; i < 200; ++i)
    box(Vec3(0.15f * static_cast<float>(i % 20) - 1.5f, 0.3f * static_cast<float>(i / 20) - 1.5f, 8),
        i % 2 ? shared : std::make_shared<engine::Material>("Own", Color(0, 1, 0)));
  // Behind the camera and far off to the side: never drawn.
  for (int i = 0; i < 50; ++i) box(Vec3(static_cast<float>(i) * 0.2f, 0, -8), shared);
  for (int i = 0; i < 50; ++i) box(Vec3(60, static_cast<float>(i) * 0.2f, 8), shared);
  ASSERT_EQ(RunWindow(180, 320, 2, false), 0);
  const engine::RenderStats& s = engine::RenderSystem::Of(t.run()).stats();
  EXPECT_EQ(s.meshesDrawn, 201);
  EXPECT_EQ(s.drawCalls, 2);  // the red cube, and every green box at once
}

TEST_F(WindowSmoke, MoreTextThanOneDrawListHoldsIsSplitOverSeveral) {
  Scene();
  auto* canvas = engine::CreateCanvas("Text canvas");
  std::string page;
  for (int i = 0; i < 750; ++i) page += "WWWWWWW ";
  // Five full-screen pages of small glyphs, about 20000 vertices each: more
  // than 16-bit indices reach in one list.
  for (int i = 0; i < 5; ++i) {
    auto* label = engine::CreateText(canvas->transform(), "Page", page, Vec2(0, 0), Vec2(0, 0), Vec2(720, 1280), 6);
    label->rectTransform()->Stretch();
  }
  ASSERT_EQ(RunWindow(360, 640, 2, false), 0);
  EXPECT_GE(engine::UISystem::Of(t.run()).lastDrawCalls(), 3);
}

// A lit white panel filling the view, 4 m in front of the camera, with no
// directional light and the given ambient.
engine::MeshRenderer* Panel(Vec3 at, Vec3 size, const Color& ambient) {
  engine::RenderSettings::Current().ambientLight = ambient;
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition(Vec3(0, 0, -4));
  cam->AddComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0, 1);
  auto* panel = engine::GameObject::Create("Panel");
  panel->transform()->setPosition(at);
  panel->transform()->setLocalScale(size);
  return engine::AddPrimitiveRenderer(panel, engine::PrimitiveType::Cube, Color::white());
}

int Brightness(const Rgb& p) { return p.r + p.g + p.b; }

TEST_F(WindowSmoke, ALampLightsWhatIsNearItAndFadesToNothingAtItsRange) {
  Panel(Vec3(0, 0, 0), Vec3(8, 8, 0.1f), Color::black());
  auto* lamp = engine::GameObject::Create("Lamp");
  lamp->transform()->setPosition(Vec3(-1, 0, -0.5f));
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color(1, 0.5f, 0);
  light->range = 2.0f;
  ASSERT_EQ(RunWindow(360, 640, 2, true), 0);
  Png image(png);
  ASSERT_TRUE(image.ok());
  // World x -1 and +1 on the panel, 4 m away: pixels 42 and 318 of 360.
  Rgb nearLamp = image.At(42, 320), farSide = image.At(318, 320);
  EXPECT_GT(nearLamp.r, 150);
  EXPECT_GT(nearLamp.r, nearLamp.g);  // the lamp's own colour
  EXPECT_LT(nearLamp.b, 10);
  EXPECT_LT(Brightness(farSide), 10);  // 2 m from the lamp: beyond its range
}

TEST_F(WindowSmoke, EdgeShadeDarkensAFaceTowardsItsEdgesOnly) {
  Panel(Vec3(0, 0, 0), Vec3(2, 2, 0.1f), Color::white())->material()->setEdgeShade(1.0f);
  ASSERT_EQ(RunWindow(360, 640, 2, true), 0);
  Png image(png);
  ASSERT_TRUE(image.ok());
  // The panel spans pixels 42..318 across; its centre is a metre from every edge.
  EXPECT_GT(Brightness(image.At(180, 320)), 740);
  EXPECT_LT(Brightness(image.At(46, 320)), 100);
  EXPECT_LT(Brightness(image.At(180, 320 - 134)), 100);  // the top edge too
}

TEST_F(WindowSmoke, FogTurnsFarSurfacesToTheFogColourAndEmissionGlowsInTheDark) {
  auto& look = engine::RenderSettings::Current();
  look.fog = true;
  look.fogColor = Color(0, 0, 1);
  look.fogStartDistance = 5;
  look.fogEndDistance = 20;
  Panel(Vec3(0, 0, 40), Vec3(100, 100, 0.1f), Color::white());
  // Dark but glowing: only the emission makes it red.
  auto* glow = Panel(Vec3(0, 0, 0), Vec3(0.5f, 0.5f, 0.1f), Color::black());
  glow->material()->EnableKeyword("_EMISSION");
  glow->material()->setEmissionColor(Color(1, 0, 0));
  ASSERT_EQ(RunWindow(360, 640, 2, true), 0);
  Png image(png);
  ASSERT_TRUE(image.ok());
  Rgb far = image.At(20, 20), centre = image.At(180, 320);
  EXPECT_LT(far.r + far.g, 10);
  EXPECT_GT(far.b, 245);
  EXPECT_GT(centre.r, 245);
  EXPECT_LT(centre.g + centre.b, 10);
}

}  // namespace
