// The in-game interface on the shapes of phones held upright and of a tablet:
// every part that can show at once stands apart from the others and inside the
// screen, and what a thumb presses is big enough for one on a 390 x 844 phone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level/ui_manager.h"
#include "scenes/hud_layout.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using keyhouse_test::TestRun;

// The parts of the HUD, each as the player may see it at the same time as the others.
const char* const kParts[] = {"TimerPanel",       "PauseButton",     "KeyPanel",          "ClockNote",
                              "FeedbackMessage",  "DoorHandler",     "LeftDoorButton",    "RightDoorButton",
                              "Movement Joystick", "Rotation Joystick"};
// What a thumb presses, at least this many points (the platforms' own guides ask 44).
const char* const kThumbed[] = {"PauseButton", "DoorHandler", "LeftDoorButton", "RightDoorButton",
                                "Movement Joystick", "Rotation Joystick"};
constexpr float kThumbPoints = 48;

// Shown or not.
engine::GameObject* Named(const std::string& name) {
  engine::GameObject* found = nullptr;
  for (auto* o : engine::Run::Current().AllObjects())
    if (o->name() == name) found = o;
  EXPECT_NE(found, nullptr) << name;
  return found;
}

engine::UiRect RectOf(const std::string& name) {
  engine::GameObject* o = Named(name);
  auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->ScreenRect() : engine::UiRect{};
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(HudLayoutTest, NoPartOverlapsAnotherOrLeavesTheScreenAtNineBySixteenNineByNineteenAndAHalfAndThreeByFour) {
  struct Shape {
    const char* name;
    int width, height;
    float pointsPerPixel;  // 1 for the phone sized in points
  };
  const Shape shapes[] = {{"9:16", 720, 1280, 0.5f}, {"9:19.5", 390, 844, 1}, {"3:4", 768, 1024, 1}};
  TestRun t;
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);
  auto* ui = ravo_games::UIManager::Instance();
  // Everything at once: the door button and the closet buttons, both notes, the sticks.
  for (const char* part : kParts) Named(part)->SetActive(true);
  ui->ClosetDoorHandler->SetActive(true);
  ui->KeyPanel->GetComponent<engine::RectTransform>()->sizeDelta = scenes::PortraitHud().keyPanel.size;  // six keys

  for (const Shape& s : shapes) {
    engine::Screen::SetSize(s.width, s.height);
    const engine::UiRect screen{{0, 0}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
    std::vector<engine::UiRect> rects;
    for (const char* part : kParts) {
      const engine::UiRect r = RectOf(part);
      EXPECT_GE(r.min.x, screen.min.x) << s.name << ": " << part << " leaves the screen";
      EXPECT_GE(r.min.y, screen.min.y) << s.name << ": " << part << " leaves the screen";
      EXPECT_LE(r.max.x, screen.max.x) << s.name << ": " << part << " leaves the screen";
      EXPECT_LE(r.max.y, screen.max.y) << s.name << ": " << part << " leaves the screen";
      rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << s.name << ": " << kParts[i] << " overlaps " << kParts[j];
    for (const char* part : kThumbed) {
      const engine::UiRect r = RectOf(part);
      EXPECT_GE(r.width() * s.pointsPerPixel, kThumbPoints) << s.name << ": " << part << " is too narrow for a thumb";
      EXPECT_GE(r.height() * s.pointsPerPixel, kThumbPoints) << s.name << ": " << part << " is too low for a thumb";
    }
  }
}

}  // namespace
