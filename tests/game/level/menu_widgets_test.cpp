// The menu's widgets: the character buttons, the chosen character's texture,
// the skip panel and the scale pulse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/scene_manager.h"
#include "game/level/character_select_ui.h"
#include "game/level/scale_animation.h"
#include "game/level/set_character_sprite.h"
#include "game/level/skip_panel.h"
#include "interstitial_counter.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec2;

// The names matter, because the selection names its buttons after the sprites.
std::vector<std::shared_ptr<engine::Sprite>> ThreeSprites() {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const char* name : {"Ada", "Ben", "Cleo"})
    sprites.push_back(engine::Sprite::Create(engine::Texture2D::Solid(engine::Color::white()), name));
  return sprites;
}

class CharacterSelection : public ::testing::Test {
 protected:
  // The counter needs a live run, so t must stay declared before ads. Its object is created before
  // the menu loads and survives that load.
  CharacterSelection() : ads(t.run()) {
    t.run().RegisterScene(0, "Menu", [this] { BuildMenu(); });
    // Choosing a character loads index 1. An empty scene is enough, as the tests only check that
    // it became the current one.
    t.run().RegisterScene(1, "Game", [] {});
    t.run().LoadSceneNow(0);
    t.Step();  // the buttons are built at start and laid out before drawing
  }
  void BuildMenu() {
    engine::CreateEventSystem();
    auto* canvas = engine::CreateCanvas("Canvas");
    auto* panel = engine::CreateImage(canvas->transform(), "Selection", {0.5f, 0.5f}, {0, 0}, {720, 1280});
    auto* holder = engine::CreateImage(panel->transform(), "ButtonHolder", {0.5f, 0.5f}, {0, 0}, {700, 220});
    holder->raycastTarget = false;
    auto* grid = holder->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Three cells of 200 with two gaps of 20 take 640, which fits the holder's width of 700, so
    // all three buttons share one row.
    grid->cellSize = Vec2(200, 200);
    grid->spacing = Vec2(20, 0);
    select = panel->gameObject()->AddComponent<CharacterSelectUI>();
    select->buttonHolder = holder->transform();
    select->characterSprites = ThreeSprites();
    // Hidden within the scene build, before any frame has run, so the component's start waits
    // until the panel is shown.
    panel->gameObject()->SetActive(false);
  }
  engine::Transform* Holder() { return select->buttonHolder.Get(); }

  keyhouse_test::TestRun t;
  level_test::InterstitialCounter ads;
  CharacterSelectUI* select = nullptr;
};

TEST_F(CharacterSelection, NothingIsBuiltUntilPlayShowsTheSelectionPanel) {
  EXPECT_EQ(Holder()->childCount(), 0);
  // PlayButton only activates the panel. The buttons appear in the following frame, when the
  // component starts.
  select->PlayButton();
  EXPECT_TRUE(select->gameObject()->activeSelf());
  t.Step();
  EXPECT_EQ(Holder()->childCount(), 3);
}

TEST_F(CharacterSelection, ThreeSpritesMakeThreeButtonsNamedAfterThemAndTheThirdStoresTwo) {
  select->PlayButton();
  t.Step();
  ASSERT_EQ(Holder()->childCount(), 3);
  std::vector<std::string> names;
  for (auto* child : Holder()->children()) {
    names.push_back(child->gameObject()->name());
    EXPECT_NE(child->gameObject()->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(child->gameObject()->GetComponent<engine::Image>()->sprite->name, names.back());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Ben", "Cleo"}));

  auto* third = Holder()->GetChild(2)->gameObject()->GetComponent<engine::Image>();
  const Vec2 centre = third->ScreenRect().center();
  // The third button's centre must lie beyond the right edge of the second, otherwise the tap
  // below could land on the wrong one.
  EXPECT_GT(centre.x, Holder()->GetChild(1)->gameObject()->GetComponent<engine::Image>()->ScreenRect().max.x)
      << "laid out side by side";
  // The tap goes through the pointer path and has loaded the game scene by the time it returns, so
  // the checks after it use the store, the counter and the scene manager but no menu objects.
  t.Tap(centre);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("characterIndex", -1), 2);
  EXPECT_EQ(ads.Count(), 1) << "an interstitial before the game scene";
  EXPECT_EQ(ravo_games::SceneManager::Instance()->CurrentSceneIndex(), 1);
}

TEST_F(CharacterSelection, TheFirstButtonStoresZero) {
  select->PlayButton();
  t.Step();
  t.Tap(Holder()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->ScreenRect().center());
  // Index 0 is the case where a fallback of 0 would hide a choice that was never stored, hence -1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("characterIndex", -1), 0);
}

class CharacterTexture : public ::testing::Test {
 protected:
  // Shows the stored character on a fresh renderer; returns the texture shown.
  std::shared_ptr<engine::Texture2D> Shown() {
    // Each call builds another character, so a test can change the stored choice and call again
    // without reloading a scene.
    auto* model = engine::GameObject::Create("Character");
    auto* renderer = engine::AddPrimitiveRenderer(model, engine::PrimitiveType::Cube, engine::Color::white());
    {
      // The textures and the renderer are assigned within this scope, which closes before the
      // frame below, so the setter has both when it first runs in a frame.
      engine::Construction batch;
      auto* setter = model->AddComponent<SetCharacterSprite>();
      setter->characterTextures = textures;
      setter->spriteMeshRenderer = renderer;
    }
    t.Step();
    return renderer->material()->mainTexture();
  }
  keyhouse_test::TestRun t;
  // The tests compare pointers, not colours, so each entry has to be a texture object of its own.
  std::vector<std::shared_ptr<engine::Texture2D>> textures{
      engine::Texture2D::Solid(engine::Color::red()), engine::Texture2D::Solid(engine::Color::green()),
      engine::Texture2D::Solid(engine::Color::blue())};
};

TEST_F(CharacterTexture, WithoutAStoredChoiceTheSecondTextureIsShown) { EXPECT_EQ(Shown(), textures[1]); }

TEST_F(CharacterTexture, TheStoredChoiceIsShownAndADamagedOneFallsBackToTheDefault) {
  engine::PlayerPrefs::SetInt("characterIndex", 2);
  EXPECT_EQ(Shown(), textures[2]);
  // Seven is past the end of the three textures, so it must not be used as an index; the default,
  // index 1, is shown instead.
  engine::PlayerPrefs::SetInt("characterIndex", 7);
  // Clearing here limits the count below to what the damaged value causes.
  t.ClearLog();
  EXPECT_EQ(Shown(), textures[1]);
  EXPECT_EQ(t.Lines().size(), 1u) << "one line says why";
}

class SkipPanelTest : public ::testing::Test {
 protected:
  SkipPanelTest() {
    auto* canvas = engine::CreateCanvas("Canvas");
    background = engine::CreateImage(canvas->transform(), "SkipPanel", {0.5f, 0.5f}, {0, 0}, {720, 1280});
    icon = engine::CreateImage(background->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Hidden before the component is added, so the panel's timing begins when a test shows it and
    // not when the fixture is built.
    background->gameObject()->SetActive(false);
    engine::Construction batch;
    panel = background->gameObject()->AddComponent<SkipPanel>();
    panel->backgroundImg = background;
    panel->iconTrans = icon->rectTransform();
  }
  int ColourLines() const {
    // The panel logs its new colour at each change, so counting lines that begin with "RGBA("
    // counts the changes. Comparing rfind at position 0 with 0 tests for a prefix.
    return static_cast<int>(std::count_if(t.Lines().begin(), t.Lines().end(),
                                          [](const std::string& l) { return l.rfind("RGBA(", 0) == 0; }));
  }
  keyhouse_test::TestRun t;
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  SkipPanel* panel = nullptr;
};

TEST_F(SkipPanelTest, ItChangesOnlyOnceShownThenAtOnceAndEveryTwoAndAHalfSeconds) {
  // Five seconds would cover two periods, so a timer running on the hidden panel would be noticed.
  t.StepSeconds(5);
  EXPECT_EQ(ColourLines(), 0) << "inactive until shown";
  background->gameObject()->SetActive(true);
  t.Step();
  EXPECT_EQ(ColourLines(), 1);
  EXPECT_NE(icon->rectTransform()->anchoredPosition, Vec2(0, 0));
  // About 2.42 s after showing, still short of the 2.5 s period; the next 0.2 s crosses it.
  t.StepSeconds(2.4);
  EXPECT_EQ(ColourLines(), 1);
  t.StepSeconds(0.2);
  EXPECT_EQ(ColourLines(), 2);
  // This reaches about 7.6 s after showing, past the changes at 5 and 7.5 s, which brings the
  // total to four.
  t.StepSeconds(5);
  EXPECT_EQ(ColourLines(), 4);
}

TEST_F(SkipPanelTest, TheIconStaysWithinItsRangeAndAChannelCanExceedOne) {
  background->gameObject()->SetActive(true);
  t.Step();
  // The method is looked up by its spelled name, so the string must match the registered one
  // exactly. Calling it directly gives thousands of changes without waiting 2.5 s for each.
  const auto* change = panel->Invokable("EvreyPeriod");
  ASSERT_NE(change, nullptr);
  Vec2 largest(0, 0);
  float brightest = 0;
  // 4000 rounds draw 12000 colour channels, enough for the rare values near the limits to turn up
  // in the checks after the loop.
  for (int i = 0; i < 4000; ++i) {
    (*change)();
    const Vec2 p = icon->rectTransform()->anchoredPosition;
    ASSERT_LE(std::fabs(p.x), 440.0f);
    ASSERT_LE(std::fabs(p.y), 190.0f);
    largest = glm::max(largest, glm::abs(p));
    const engine::Color c = background->color;
    for (float channel : {c.r, c.g, c.b}) {
      ASSERT_GE(channel, 0.0f);
      // The largest draw of 256 divided by 255 is about 1.004, so a limit of exactly 1 would fail
      // now and then.
      ASSERT_LE(channel, 256.0f / 255.0f);
      brightest = std::max(brightest, channel);
    }
    ASSERT_EQ(c.a, 1.0f);
  }
  EXPECT_GT(largest.x, 430.0f) << "the whole range is used";
  EXPECT_GT(largest.y, 180.0f);
  EXPECT_GT(brightest, 1.0f) << "draws run up to 256 before the division by 255";
}

class ScalePulse : public ::testing::Test {
 protected:
  ScalePulse() {
    object = engine::GameObject::Create("Hint");
    // The scale is set to 2 before the component is added, so the tests also show that the pulse
    // works from the object's own scale and doesn't assume 1.
    object->transform()->setLocalScale(engine::Vec3(2, 2, 2));
    object->AddComponent<ravo_games::ScaleAnimation>();
  }
  // Runs frames of `seconds` each for `total` seconds, noting every x scale seen.
  void Run(double total, const std::vector<float>& pattern) {
    double elapsed = 0;
    for (std::size_t i = 0; elapsed < total; ++i) {
      // The frame lengths repeat in a cycle, so a single entry gives a steady rate and several
      // give uneven frames.
      const float dt = pattern[i % pattern.size()];
      t.run().Frame(dt);
      elapsed += dt;
      const float x = object->transform()->localScale().x;
      lowest = std::min(lowest, x);
      highest = std::max(highest, x);
      // 2.05 is halfway between the resting scale of 2 and the grown 2.1, so this counts the
      // frames spent grown.
      if (x > 2.05f) ++grownFrames;
    }
  }
  keyhouse_test::TestRun t;
  engine::GameObject* object = nullptr;
  // Both start outside the possible scales, so the first frame replaces them.
  float lowest = 100, highest = 0;
  int grownFrames = 0;
};

TEST_F(ScalePulse, TenMinutesOfPulsesDoNotDrift) {
  Run(600, {1.0f / 60.0f});
  EXPECT_FLOAT_EQ(lowest, 2.0f);
  EXPECT_FLOAT_EQ(highest, 2.1f);
  // Ten minutes at 60 frames a second are 36000 frames, and more than 9000 must be grown. Without
  // this, a pulse that stopped early could still pass the limits above.
  EXPECT_GT(grownFrames, 600 * 60 / 4) << "it pulses all along";
  const engine::Vec3 end = object->transform()->localScale();
  // Compared exactly: the scale must be one of the two values themselves. Growing and shrinking by
  // repeated arithmetic on the current scale could leave a small rounding error that builds up
  // over the pulses.
  EXPECT_TRUE(end.x == 2.0f || end.x == 2.1f) << end.x;
  EXPECT_EQ(end.x, end.y);
  EXPECT_EQ(end.x, end.z);
}

TEST_F(ScalePulse, LongAndUnevenFramesDoNotMakeItCreep) {
  // Frames of up to a third of a second are mixed with short ones, so pulse steps fall due at
  // irregular points. Even then the scale may not pass either end.
  Run(600, {1.0f / 60.0f, 1.0f / 3.0f, 1.0f / 30.0f, 0.11f, 1.0f / 60.0f, 0.2f});
  EXPECT_FLOAT_EQ(lowest, 2.0f);
  EXPECT_FLOAT_EQ(highest, 2.1f);
}

TEST_F(ScalePulse, ItStandsStillWhileTheObjectIsHidden) {
  Run(1, {1.0f / 60.0f});
  object->SetActive(false);
  // Hiding may catch the object at rest or grown, so the test compares with whatever scale it had
  // at that moment.
  const float before = object->transform()->localScale().x;
  Run(2, {1.0f / 60.0f});
  EXPECT_EQ(object->transform()->localScale().x, before);
}

}  // namespace
