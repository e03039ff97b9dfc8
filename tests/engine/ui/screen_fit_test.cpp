// The HUD clear of notches (a rect that is the safe area) and panels that
// shrink to fit a screen smaller than they are (a landscape phone), on the
// shapes of screen the game meets.

#include <algorithm>
#include <string>

#include "ui_fixture.h"

namespace {

using engine::Vec2;
using keyhouse_test::UiTest;

struct Shape {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  int width, height;                    // pixels
  float left, right, top, bottom;       // safe-area insets, pixels
};

// Each inset is below a quarter of its side, so the cap checked at the end of the file never
// alters the expected values here.
const Shape kShapes[] = {
    {"portrait_9_16_without_insets", 720, 1280, 0, 0, 0, 0},
    {"portrait_9_19_5_notch_and_home_bar", 1170, 2532, 0, 0, 141, 102},
    {"landscape_19_5_9_notch_on_the_left", 2532, 1170, 141, 141, 0, 63},
    {"tablet_3_4", 1536, 2048, 0, 0, 48, 40},
};

class ScreenShapes : public UiTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, ASafeAreaRectIsTheScreenLessItsInsetsAndCornerWidgetsStayInsideIt) {
  const Shape& s = GetParam();
  engine::Screen::SetSize(s.width, s.height);
  engine::Screen::SetSafeInsets(s.left, s.right, s.top, s.bottom);
  auto* area = engine::CreateImage(root(), "SafeArea", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(720, 1280));
  // From here the safe area decides the rect, not the centred 720 × 1280 it was created with. Y
  // runs upwards, so the bottom inset raises min.y and the top one lowers max.y: on the 1170 ×
  // 2532 screen, y goes from 102 to 2391.
  area->rectTransform()->fitsSafeArea = true;
  const engine::UiRect safe = area->rectTransform()->ScreenRect();
  EXPECT_FLOAT_EQ(safe.min.x, s.left);
  EXPECT_FLOAT_EQ(safe.min.y, s.bottom);
  EXPECT_FLOAT_EQ(safe.max.x, static_cast<float>(s.width) - s.right);
  EXPECT_FLOAT_EQ(safe.max.y, static_cast<float>(s.height) - s.top);

  // A pause button in the top-right corner and a stick in the bottom-left one.
  auto* pause = engine::CreateButton(area->transform(), "Pause", "II", Vec2(1, 1), Vec2(-30, -30), Vec2(90, 90));
  auto* stick = engine::CreateImage(area->transform(), "Stick", Vec2(0, 0), Vec2(60, 80), Vec2(260, 260));
  // Pixels per canvas unit. Offsets are given in canvas units and ScreenRect() answers in pixels,
  // so each margin below is multiplied by it.
  const float unit = canvas->scaleFactor();
  const engine::UiRect p = pause->GetComponent<engine::Graphic>()->ScreenRect();
  const engine::UiRect k = stick->ScreenRect();
  // The anchor also picks which corner of the widget is placed: with (1, 1) the button's own
  // top-right corner sits 30 units inside the area's.
  EXPECT_FLOAT_EQ(p.max.x, safe.max.x - 30 * unit);
  EXPECT_FLOAT_EQ(p.max.y, safe.max.y - 30 * unit);
  EXPECT_FLOAT_EQ(k.min.x, safe.min.x + 60 * unit);
  EXPECT_FLOAT_EQ(k.min.y, safe.min.y + 80 * unit);
  // And the button answers a tap where it is drawn.
  int presses = 0;
  pause->onClick.AddListener([&] { ++presses; });
  Tap(p.center());
  EXPECT_EQ(presses, 1);
}

TEST_P(ScreenShapes, APanelTallerThanTheScreenShrinksToFitItAndOneThatFitsKeepsItsSize) {
  const Shape& s = GetParam();
  engine::Screen::SetSize(s.width, s.height);
  const float unit = canvas->scaleFactor();
  const Vec2 screen(static_cast<float>(s.width), static_cast<float>(s.height));
  auto* card = engine::CreateImage(root(), "Card", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(660, 1120));
  // The limit is the whole screen; this test sets no safe-area insets.
  card->rectTransform()->shrinkToFit = true;
  // Its lower edge is 490 + 48 = 538 units below the card's centre, 22 short of the card's edge at
  // 560, so a child that failed to shrink along with the card would stick out.
  auto* close = engine::CreateButton(card->transform(), "Close", "Close", Vec2(0.5f, 0.5f), Vec2(0, -490),
                                     Vec2(320, 96));

  const engine::UiRect r = card->rectTransform()->ScreenRect();
  // Worked out from the unshrunk size, so it tells which of the two outcomes below to expect
  // without asking the card.
  const bool fits = 660 * unit <= screen.x && 1120 * unit <= screen.y;
  EXPECT_GE(r.min.x, -0.01f);
  EXPECT_GE(r.min.y, -0.01f);
  EXPECT_LE(r.max.x, screen.x + 0.01f);
  EXPECT_LE(r.max.y, screen.y + 0.01f);
  EXPECT_NEAR(r.width() / r.height(), 660.0f / 1120.0f, 1e-3f) << "the aspect is kept";
  EXPECT_NEAR(r.center().x, screen.x / 2, 0.01f);
  EXPECT_NEAR(r.center().y, screen.y / 2, 0.01f);
  // A card that fits is not enlarged either. Otherwise the tighter side must fill the screen
  // exactly: limited by height on 2532 × 1170, the card would be about 689 × 1170.
  if (fits) EXPECT_NEAR(r.height(), 1120 * unit, 0.01f);
  else EXPECT_NEAR(std::max(r.height() / screen.y, r.width() / screen.x), 1.0f, 1e-4f) << "shrunk just enough";

  // What is on the card shrinks with it and still takes taps.
  const engine::UiRect c = close->GetComponent<engine::Graphic>()->ScreenRect();
  EXPECT_GE(c.min.y, r.min.y - 0.01f);
  // The same share of the card's width as before shrinking, so both were scaled by one factor.
  EXPECT_NEAR(c.width() / r.width(), 320.0f / 660.0f, 1e-3f);
  int presses = 0;
  close->onClick.AddListener([&] { ++presses; });
  // The tap goes to the shrunk position, so hit testing has to follow the scale as drawing does.
  Tap(c.center());
  EXPECT_EQ(presses, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param.name; });

TEST_F(UiTest, InsetsPastAQuarterOfTheScreenAreCappedAndNegativeOnesCountAsNone) {
  engine::Screen::SetSize(1000, 2000);
  // Order is left, right, top, bottom. The cap follows each side's own axis: 900 becomes 250 of
  // the 1000 width, leaving maxX at 750, and 5000 becomes 500 of the 2000 height, leaving maxY at
  // 1500. The -20 counts as 0 and does not widen the area past the screen.
  engine::Screen::SetSafeInsets(-20, 900, 5000, 0);
  const engine::ScreenArea safe = engine::Screen::safeArea();
  EXPECT_FLOAT_EQ(safe.minX, 0);
  EXPECT_FLOAT_EQ(safe.maxX, 750);
  EXPECT_FLOAT_EQ(safe.maxY, 1500);
  EXPECT_FLOAT_EQ(safe.minY, 0);
}

}  // namespace
