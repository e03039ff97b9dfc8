// The shipped scenes on the shapes of phone screen the game meets: every
// button shown lies on the screen, the play HUD inside the safe area with the
// sticks in the lower corners; and what the phone does during a game (the
// screen kept awake while time runs, a vibration at a catch when the setting
// is on).

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/game_event_manager.h"
#include "game/level/game_settings.h"
#include "game/level/phone_feedback.h"
#include "game/level/preference_keys.h"
#include "game/level/ui_manager.h"
#include "scenes/hud_layout.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::UiRect;
using keyhouse_test::TestRun;

// One test parameter. The name becomes the suffix of the generated test's name, so it must be
// unique in the table and hold only letters, digits and underscores.
struct Shape {
  std::string name;
  int width, height;               // pixels
  // Same order as the arguments of Screen::SetSafeInsets. With 0, 0, 141, 102 on a 1170 by 2532
  // screen, the safe area is the full 1170 wide and 2532 - 141 - 102 = 2289 tall.
  float left, right, top, bottom;  // safe-area insets, pixels
};

// Keep shapes of both orientations here: the turning test picks the expected layout from width >
// height, so portrait-only rows would never check a turn into portrait.
const Shape kShapes[] = {
    {"portrait_9_16", 720, 1280, 0, 0, 0, 0},
    {"portrait_9_19_5_with_a_notch", 1170, 2532, 0, 0, 141, 102},
    {"portrait_3_4", 1536, 2048, 0, 0, 0, 0},
    {"landscape_19_5_9_with_a_notch", 2532, 1170, 141, 141, 0, 63},
    {"landscape_16_9", 1280, 720, 0, 0, 0, 0},
    {"landscape_20_9_with_a_home_bar", 2400, 1080, 100, 100, 0, 63},
    {"landscape_4_3", 2048, 1536, 0, 0, 0, 0},
};

// The parts of the play HUD that may show at the same time.
const char* const kShownTogether[] = {"TimerPanel",      "PauseButton",     "KeyPanel",          "ClockNote",
                                      "FeedbackMessage", "DoorHandler",     "LeftDoorButton",    "RightDoorButton",
                                      "Movement Joystick", "Rotation Joystick"};

// Strict comparisons let neighbours touch: a rect ending at x = 100 and one starting at x = 100 do
// not overlap.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const UiRect& r, const UiRect& in) {
  // Half a pixel absorbs fractional layout positions: a left edge at -0.4 still counts as inside a
  // screen starting at 0, one at -0.6 does not.
  const float slack = 0.5f;
  return r.min.x >= in.min.x - slack && r.min.y >= in.min.y - slack && r.max.x <= in.max.x + slack &&
         r.max.y <= in.max.y + slack;
}

// std::to_string prints six decimals, so two equal descriptions mean equal rects to that
// precision; the turning test compares them this way.
std::string Describe(const UiRect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) + ", " +
         std::to_string(r.max.y) + ")";
}

// Searches the run's whole object list and returns the first match. Show relies on this finding
// panels that are still inactive, so a search limited to active objects would not do.
engine::GameObject* Find(const std::string& name) {
  for (auto* o : engine::Run::Current().AllObjects())
    if (o->name() == name) return o;
  return nullptr;
}

// A missing object fails the test but does not stop it, and the caller gets a default UiRect. An
// object without a RectTransform gives the same default with no failure of its own.
UiRect RectOf(const std::string& name) {
  engine::GameObject* o = Find(name);
  EXPECT_NE(o, nullptr) << name;
  auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->ScreenRect() : UiRect{};
}

class PhoneScreens : public ::testing::TestWithParam<Shape> {
 protected:
  // The size and insets are set before any test loads a scene, so the scene starts on the shape
  // under test instead of being resized to it afterwards.
  PhoneScreens() {
    scenes::RegisterAll(t.run());
    const Shape& s = GetParam();
    engine::Screen::SetSize(s.width, s.height);
    engine::Screen::SetSafeInsets(s.left, s.right, s.top, s.bottom);
  }
  UiRect ScreenRect() const {
    return {engine::Vec2(0, 0), engine::Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height))};
  }
  // Asks the engine for its current area, while ScreenRect above reads the test parameter. After a
  // test turns the phone, this one follows the turn and ScreenRect does not.
  UiRect SafeRect() const {
    const engine::ScreenArea a = engine::Screen::safeArea();
    return {engine::Vec2(a.minX, a.minY), engine::Vec2(a.maxX, a.maxY)};
  }
  /// Every widget that takes taps and is shown, by name, off the screen.
  std::vector<std::string> TappablesOffScreen(const std::string& where) {
    std::vector<std::string> off;
    for (auto* g : engine::Run::Current().FindObjectsOfType<engine::Graphic>()) {
      // activeInHierarchy also rules out a widget that is switched on itself but sits under a
      // hidden panel.
      if (!g->raycastTarget || !g->gameObject()->activeInHierarchy()) continue;
      const UiRect r = g->ScreenRect();
      // Backdrops wider than the screen are meant to cover it.
      if (r.width() >= ScreenRect().width() && r.height() >= ScreenRect().height()) continue;
      // The backdrop exemption needs both dimensions: a bar as wide as the screen but shorter than
      // it is still checked here.
      if (!Inside(r, ScreenRect())) off.push_back(where + ": " + g->gameObject()->name() + " at " + Describe(r));
    }
    return off;
  }
  // The ASSERT leaves only this helper, so the calling test goes on after a missing panel. The
  // step gives the panel a frame before its rects are read.
  void Show(const std::string& name) {
    engine::GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->SetActive(true);
    t.Step();
  }
  void Hide(const std::string& name) {
    if (engine::GameObject* o = Find(name)) o->SetActive(false);
    t.Step();
  }

  TestRun t;
};

TEST_P(PhoneScreens, EveryMenuScreenKeepsItsButtonsOnTheScreen) {
  ASSERT_TRUE(t.run().LoadSceneNow("Menu"));
  t.Step();
  std::vector<std::string> off = TappablesOffScreen("menu");
  // Each panel is hidden again before the next is shown, so a widget reported under one panel's
  // name cannot be a leftover of the previous panel.
  for (const char* panel : {"CharacterSelection", "SettingsPanel", "PrivacyScreen"}) {
    Show(panel);
    for (const std::string& o : TappablesOffScreen(panel)) off.push_back(o);
    Hide(panel);
  }
  EXPECT_TRUE(off.empty()) << ::testing::PrintToString(off);
}

TEST_P(PhoneScreens, ThePlayHudStaysInTheSafeAreaWithTheSticksInTheLowerCorners) {
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.2);  // past the opening: the HUD is up
  auto* ui = ravo_games::UIManager::Instance();
  ASSERT_TRUE(ui->MainPanel->activeSelf());
  const UiRect safe = SafeRect();
  // These rects are read as the scene stands, without switching the parts on first; hidden parts
  // are measured too.
  const char* hud[] = {"TimerPanel", "PauseButton", "KeyPanel", "Movement Joystick", "Rotation Joystick",
                       "DoorHandler", "ClosetDoorHandler", "TutoText", "FeedbackMessage", "ClockNote"};
  for (const char* name : hud) EXPECT_TRUE(Inside(RectOf(name), safe)) << name << " at " << Describe(RectOf(name));

  // Everything that can show at once, apart from the rest.
  for (const char* part : kShownTogether) Find(part)->SetActive(true);
  ui->ClosetDoorHandler->SetActive(true);
  std::vector<std::string> overlaps;
  // Starting j at i + 1 compares each pair once and never a part with itself: ten names give 45
  // pairs.
  for (std::size_t i = 0; i < std::size(kShownTogether); ++i)
    for (std::size_t j = i + 1; j < std::size(kShownTogether); ++j)
      if (Overlap(RectOf(kShownTogether[i]), RectOf(kShownTogether[j])))
        overlaps.push_back(std::string(kShownTogether[i]) + " and " + kShownTogether[j]);
  EXPECT_TRUE(overlaps.empty()) << ::testing::PrintToString(overlaps);

  const UiRect walk = RectOf("Movement Joystick"), turn = RectOf("Rotation Joystick");
  // Compares the stick's inner edge, not its centre, so the whole stick must lie in its half of
  // the safe area.
  EXPECT_LT(walk.max.x, safe.center().x) << "the walking stick on the left";
  EXPECT_GT(turn.min.x, safe.center().x) << "the turning stick on the right";
  // Screen y grows upwards, so a smaller y is lower.
  EXPECT_LT(walk.center().y, safe.center().y) << "low on the screen";
  EXPECT_LT(turn.center().y, safe.center().y) << "low on the screen";
  const UiRect door = RectOf("DoorHandler");
  // The button's bottom edge may dip at most half a pixel below the stick's top edge.
  EXPECT_GE(door.min.y, turn.max.y - 0.5f) << "the door button clears the turning stick";

  // The panels over play: the pause panel, its settings, the game over.
  ui->Pause();
  t.Step();
  std::vector<std::string> off = TappablesOffScreen("pause");
  // Switched off directly, without PausePanelContinue, so the settings are gathered without the
  // pause panel's own buttons among them.
  Find("PausePanel")->SetActive(false);
  Show("SettingsPanel");
  for (const std::string& o : TappablesOffScreen("settings")) off.push_back(o);
  Hide("SettingsPanel");
  Show("GameOverPanel");
  for (const std::string& o : TappablesOffScreen("game over")) off.push_back(o);
  EXPECT_TRUE(off.empty()) << ::testing::PrintToString(off);
}

TEST_P(PhoneScreens, TurningThePhoneMovesTheHudToTheOtherLayoutAndBack) {
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.2);
  const Shape& s = GetParam();
  const bool landscape = s.width > s.height;
  const UiRect door = RectOf("DoorHandler"), walk = RectOf("Movement Joystick");
  engine::Screen::SetSize(s.height, s.width);  // turned
  // A clockwise turn: the old bottom becomes the left, the top the right, the left the top and the
  // right the bottom. Insets of 0, 0, 141, 102 become 102, 141, 0, 0.
  engine::Screen::SetSafeInsets(s.bottom, s.top, s.left, s.right);
  t.Step();
  // The expected layout is the opposite of the starting one: 2048 by 1536 starts as landscape and,
  // turned to 1536 by 2048, must use the portrait values.
  const scenes::HudLayout& turned = landscape ? scenes::PortraitHud() : scenes::LandscapeHud();
  auto* rect = Find("DoorHandler")->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->anchoredPosition, turned.doorHandler.at);
  EXPECT_EQ(rect->anchorMin, turned.doorHandler.anchor);
  EXPECT_TRUE(Inside(RectOf("DoorHandler"), SafeRect()));
  EXPECT_TRUE(Inside(RectOf("ClosetDoorHandler"), SafeRect()));
  engine::Screen::SetSize(s.width, s.height);
  engine::Screen::SetSafeInsets(s.left, s.right, s.top, s.bottom);
  t.Step();
  // Comparing descriptions covers all four edges at once and prints both rects when they differ.
  EXPECT_EQ(Describe(RectOf("DoorHandler")), Describe(door)) << "back where it was";
  EXPECT_EQ(Describe(RectOf("Movement Joystick")), Describe(walk));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhoneScreens, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param.name; });

class PhoneDuringPlay : public ::testing::Test {
 protected:
  PhoneDuringPlay() { scenes::RegisterAll(t.run()); }
  // Loads the scene afresh on each call, so a test may call it repeatedly, as the vibration cases
  // do.
  void Play() {
    ASSERT_TRUE(t.run().LoadSceneNow("Game"));
    t.StepSeconds(7.2);
  }
  engine::DeviceState& device() { return engine::DeviceState::Of(t.run()); }
  TestRun t;
};

TEST_F(PhoneDuringPlay, TheScreenStaysAwakeWhileTimeRunsAndMaySleepWhenPausedOrInTheMenu) {
  Play();
  EXPECT_TRUE(device().keptAwake);
  auto* ui = ravo_games::UIManager::Instance();
  ui->Pause();
  // The awake flag is read only after a frame has run, here and after each later change.
  t.Step();
  EXPECT_FALSE(device().keptAwake) << "under the pause panel";
  ui->PausePanelContinue();
  t.Step();
  EXPECT_TRUE(device().keptAwake);
  ASSERT_TRUE(t.run().LoadSceneNow("Menu"));
  t.Step();
  EXPECT_FALSE(device().keptAwake) << "the menu lets it sleep";
}

TEST_F(PhoneDuringPlay, ACatchVibratesWhereTheDeviceCanUnlessThePlayerTurnedItOff) {
  struct Case {
    const char* name;
    bool canVibrate;
    int stored;  // -1: never set
    int vibrations;
  };
  const Case cases[] = {
      {"a phone, never set: on by default", true, -1, 1},
      {"a phone, turned off", true, 0, 0},
      {"a desktop, never set: off by default", false, -1, 0},
      {"a desktop, turned on: asked for, and nothing to shake", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one run, so without this the third case, "never set", would find the 0 stored by
    // the second.
    engine::PlayerPrefs::DeleteKey(ravo_games::kVibrateKey);
    // A fresh state also drops the earlier vibration count, so each case counts its own. It must
    // come before canVibrate is set, or it would wipe that out.
    device() = engine::DeviceState{};
    device().canVibrate = c.canVibrate;
    if (c.stored >= 0) engine::PlayerPrefs::SetInt(ravo_games::kVibrateKey, c.stored);
    // A stored value beats the device's ability: 1 on a desktop loads as true, while with nothing
    // stored the same desktop loads as false.
    EXPECT_EQ(ravo_games::GameSettings::Load().vibrate, c.stored >= 0 ? c.stored == 1 : c.canVibrate);
    Play();
    // Raises the catch event directly, so the result does not depend on the enemy reaching the
    // player.
    ravo_games::GameEventManager::Instance()->OnCaugth();
    EXPECT_EQ(device().vibrations, c.vibrations);
    if (c.vibrations > 0) {
      EXPECT_EQ(device().lastVibrationMs, ravo_games::PhoneFeedback::kCatchVibrationMs);
    }
  }
}

}  // namespace
