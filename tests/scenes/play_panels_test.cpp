// Taps go where the player sees them: a panel shown over play (pause, the
// settings and their reset question, game over, the end) takes every tap
// inside it, whatever the play interface shows beneath; the menu does not show
// through its settings; an advert's close button lies off the pause button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ads/controller/ads_controller.h"
#include "house_play.h"

namespace {

using engine::Vec2;
using keyhouse_test::HousePlay;

// The walk starts at t itself, so a widget on the root object counts as under it. A null t gives
// false.
bool Under(const engine::Transform* t, const engine::GameObject* root) {
  for (; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Every point of a coarse grid over the screen: the topmost widget there
// belongs to `panel` (the adverts' own canvas, above everything, aside).
void ExpectTakesEveryTap(engine::Run& run, const engine::GameObject* panel) {
  // Leaves only this helper; the calling test continues with its next panel.
  ASSERT_NE(panel, nullptr);
  const auto& screen = engine::ScreenState::Of(run);
  const engine::GameObject* ads = engine::GameObject::Find("Ad Overlay View");
  int wrong = 0;
  // Samples start 10 pixels in and lie 40 apart: a width of 1280 gives 32 columns, from x = 10 to
  // x = 1250. A gap narrower than the spacing can fall between them.
  for (float y = 10; y < static_cast<float>(screen.height); y += 40)
    for (float x = 10; x < static_cast<float>(screen.width); x += 40) {
      const auto hits = engine::UISystem::Of(run).RaycastAll(Vec2(x, y));
      if (!hits.empty() && ads && Under(hits.front()->transform(), ads)) continue;
      // A point with no widget at all is wrong too: the panel must take the tap, not merely have
      // nothing else under it.
      if (hits.empty() || !Under(hits.front()->transform(), panel)) {
        // Only the first three misses are spelled out, but the count goes on, so the final check
        // reports the full number.
        if (++wrong <= 3)
          ADD_FAILURE() << panel->name() << " lets a tap at " << x << ", " << y << " through to "
                        << (hits.empty() ? std::string("nothing") : hits.front()->gameObject()->name());
      }
    }
  EXPECT_EQ(wrong, 0);
}

TEST(PlayPanels, EachPanelOverPlayTakesEveryTapWhileTheDoorAndClosetButtonsShow) {
  HousePlay play(0);
  auto* ui = ravo_games::UIManager::Instance();
  // Both buttons are forced on without walking to a door or a closet, so the panels are tested
  // against them showing together.
  ui->DoorHandler->SetActive(true);
  ui->ClosetDoorHandler->SetActive(true);

  play.Tap("PauseButton");
  ExpectTakesEveryTap(play.t.run(), play.Shown("PausePanel"));
  play.Tap("SettingsButton");
  ExpectTakesEveryTap(play.t.run(), play.Shown("SettingsPanel"));
  play.Tap("ResetButton");
  ExpectTakesEveryTap(play.t.run(), play.Shown("ResetConfirmation"));
  // Panels are closed in the reverse of the order they were opened, so that each button tapped
  // next belongs to the panel then in front.
  play.Tap("ResetNo");
  play.Tap("SettingsCloseButton");
  play.Tap("ContinueButton");
  // Normal time again shows that the pause has ended before the game over is tried.
  ASSERT_EQ(engine::Time::timeScale(), 1.0f);

  ui->GameOver();
  ExpectTakesEveryTap(play.t.run(), play.Shown("GameOverPanel"));
  ui->Continue();
  ui->ShowEndPanel();
  ExpectTakesEveryTap(play.t.run(), play.Shown("EndPanel"));
}

TEST(PlayPanels, PausedAtADoorItsButtonsPlaceOpensNothingAndThePanelsButtonsWork) {
  HousePlay play(1);
  ravo_games::Door* door = play.DoorNamed("Living Room Door");  // a room door: its button opens it at once
  ASSERT_NE(door, nullptr);
  play.Player()->transform()->setPosition(engine::Vec3(7.0f, 0, 5.5f));
  play.t.StepSeconds(0.3);
  // The place is noted before the pause and later tapped as a bare point, so the tap goes to
  // whatever is topmost there instead of to a button looked up by name.
  const Vec2 doorButton = play.CentreOf("DoorHandler");
  play.Tap("PauseButton");
  play.t.Tap(doorButton);
  play.t.StepSeconds(0.5);
  // Both flags are checked because a tap that got through might show in either one.
  EXPECT_TRUE(door->IsClosed);
  EXPECT_TRUE(door->CanClick) << "the door button took a tap through the pause panel";
  EXPECT_NE(play.Shown("PausePanel"), nullptr);
  play.Tap("SettingsButton");
  EXPECT_NE(play.Shown("SettingsPanel"), nullptr);
  play.Tap("SettingsCloseButton");
  play.Tap("MenuButton");
  play.t.Step();
  EXPECT_EQ(play.t.run().ActiveSceneName(), "Menu");
}

TEST(PlayPanels, TheGameOverButtonsSayWhatTheyDo) {
  HousePlay play(0);
  ravo_games::UIManager::Instance()->GameOver();
  // Reads the text from the button's children. The checks below look for a phrase within it, so
  // the wording around that phrase can change freely.
  auto label = [&](const char* button) {
    return play.Shown(button)->GetComponentInChildren<engine::Text>()->text;
  };
  EXPECT_NE(label("ContinueButton").find("this level"), std::string::npos) << label("ContinueButton");
  EXPECT_NE(label("TryAgainButton").find("level 1"), std::string::npos) << label("TryAgainButton");
}

TEST(PlayPanels, AnAdvertsCloseButtonLiesOffThePauseButton) {
  HousePlay play(0, true);
  // The game's own break: an interstitial of the shipped configuration's network.
  AC::AdsController::ShowInterstitial();
  play.t.Step(3);
  engine::GameObject* closeButton = play.Shown("Close");
  ASSERT_NE(closeButton, nullptr) << "no advert on screen";
  const engine::UiRect close = closeButton->GetComponent<engine::Graphic>()->ScreenRect();
  const engine::UiRect pause = ravo_games::UIManager::Instance()->pauseButton->GetComponent<engine::Graphic>()->ScreenRect();
  // Rects are apart as soon as one of the four comparisons fails. They are strict, so edges that
  // merely touch pass.
  const bool overlap = close.min.x < pause.max.x && pause.min.x < close.max.x && close.min.y < pause.max.y &&
                       pause.min.y < close.max.y;
  EXPECT_FALSE(overlap);
}

TEST(MenuPanels, TheSettingsPanelHidesTheMenuBehindIt) {
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Menu"));
  t.Step();
  // Centres are collected before the settings open and then probed again with the panel up.
  std::vector<Vec2> behind;
  for (const char* name : {"Title", "Tagline", "PlayButton", "PrivacyButton"})
    if (auto* o = engine::GameObject::Find(name)) behind.push_back(o->GetComponent<engine::Graphic>()->ScreenRect().center());
  // The loop skips names it cannot find, so without this count a renamed widget would silently go
  // unchecked.
  ASSERT_EQ(behind.size(), 4u);
  engine::GameObject* open = engine::GameObject::Find("SettingsButton");
  t.Tap(open->GetComponent<engine::Graphic>()->ScreenRect().center());
  engine::GameObject* settings = engine::GameObject::Find("SettingsPanel");
  ASSERT_TRUE(settings && settings->activeInHierarchy());
  for (const Vec2& p : behind) {
    const auto hits = engine::UISystem::Of(t.run()).RaycastAll(p);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(Under(hits.front()->transform(), settings));
    // Being topmost is not enough: a backdrop with alpha 0.5 would take the tap and still show the
    // menu, so full opacity is required.
    EXPECT_EQ(hits.front()->color.a, 1.0f) << hits.front()->gameObject()->name() << " lets the menu show through";
  }
}

}  // namespace
