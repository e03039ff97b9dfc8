// The simulated adverts as the player sees them: the overlay over the game's
// interface, its close button and its surface, and the banner strip.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "sdk/overlay/ad_overlay_view.h"
#include "sdk/sim/ad_simulator.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec2;
using sdk::AdSimulator;
using sdk::SimFormat;

// A game screen (720 × 1280, one canvas unit per pixel) with a button in the
// middle and one in each top corner (where the game's pause button stands),
// under the advert view.
class AdOverlayViewTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared. The simulator and the view both come from
  // this run, so it has to stay first.
  keyhouse_test::TestRun t;
  AdSimulator& sim = AdSimulator::Of(t.run());
  sdk::AdOverlayView& view = sdk::AdOverlayView::Install(t.run());
  std::vector<std::string> gameClicks;
  std::vector<std::string> adEvents;

  // Each button is 200 by 100 units. The corner ones reach past the screen's sides: the right one
  // spans x 544 to 744 on a screen 720 wide, the left one -24 to 176. Both span y 1154 to 1254,
  // and the taps in the tests below rely on these ranges.
  void SetUp() override {
    engine::CreateEventSystem();
    auto* canvas = engine::CreateCanvas("Canvas");
    GameButton(canvas, "middle", Vec2(360, 640));
    GameButton(canvas, "corner", Vec2(644, 1204));
    GameButton(canvas, "left corner", Vec2(76, 1204));
  }

  void GameButton(engine::Canvas* canvas, const std::string& name, Vec2 centre) {
    // Half the size comes off the centre to give the lower left corner: (360, 640) becomes (260,
    // 590).
    auto* b = engine::CreateButton(canvas->transform(), name, name, Vec2(0, 0), centre - Vec2(100, 50), Vec2(200, 100));
    // The name is captured by value because the parameter is a reference that may be gone by the
    // time a click arrives.
    b->onClick.AddListener([this, name] { gameClicks.push_back(name); });
  }

  /// A loaded advert of `network`, its events recorded in adEvents.
  std::shared_ptr<sdk::SimAd> Loaded(const std::string& network, SimFormat format) {
    // With no latency the answer comes in the next frame, so the single step below is enough. The
    // setting belongs to the network and format, not to this one advert.
    sim.Behaviour(network).Format(format).loadLatency = 0;
    auto ad = sim.CreateAd(network, format, "unit");
    ad->onClosed = [this] { adEvents.push_back("Closed"); };
    ad->onRewarded = [this] { adEvents.push_back("Rewarded"); };
    ad->onClicked = [this] { adEvents.push_back("Clicked"); };
    ad->Load();
    t.Step();
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }

  // An object that has not been made yet counts as not shown, so tests can ask before any
  // full-screen advert has opened.
  bool OverlayShown() const { return view.overlayObject() && view.overlayObject()->activeInHierarchy(); }
  bool BannerShown() const { return view.bannerObject() && view.bannerObject()->activeInHierarchy(); }
  // This follows the banner object without a null check, so call it only once BannerShown() has
  // held.
  engine::UiRect BannerRect() const { return view.bannerObject()->GetComponent<engine::Image>()->ScreenRect(); }
  Vec2 CloseButtonCentre() const { return view.closeButton()->GetComponent<engine::Image>()->ScreenRect().center(); }
};

TEST_F(AdOverlayViewTest, NoInterfaceIsMadeUntilAnAdvertIsOnScreen) {
  auto ad = Loaded("MAX", SimFormat::Interstitial);
  // These frames run with the advert loaded but not shown: loading alone must not create a canvas.
  t.Step(5);
  EXPECT_EQ(view.canvas(), nullptr);
  ad->Show();
  t.Step();
  ASSERT_NE(view.canvas(), nullptr);
  EXPECT_GT(view.canvas()->sortingOrder, 0);
}

TEST_F(AdOverlayViewTest, TheOverlayNamesTheAdvertCountsDownAndGoesWhenItsTimeIsUp) {
  struct Case {
    SimFormat format;
    const char* caption;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{SimFormat::Interstitial, "MAX \u00B7 Interstitial", {"Closed"}},
                        Case{SimFormat::Rewarded, "MAX \u00B7 Rewarded video", {"Rewarded", "Closed"}}}) {
    SCOPED_TRACE(c.caption);
    // The fixture's list outlives each pass of the loop, so the first advert's events have to go
    // before the second is judged.
    adEvents.clear();
    sim.Behaviour("MAX").Format(c.format).showSeconds = 2.0;
    auto ad = Loaded("MAX", c.format);
    ad->Show();
    t.Step();
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(view.overlayCaption()->text, c.caption);
    // The countdown rounds up. One frame in, slightly less than 2 s is left and it reads 2; after
    // another 1.2 s about 0.8 s is left and it reads 1; 0.9 s later the total is past 2 s and the
    // overlay is gone.
    EXPECT_EQ(view.countdown()->text, "Closes in 2 s");
    t.StepSeconds(1.2);
    EXPECT_EQ(view.countdown()->text, "Closes in 1 s");
    EXPECT_TRUE(OverlayShown());
    t.StepSeconds(0.9);
    EXPECT_FALSE(OverlayShown());
    // The advert's callbacks can come a frame after the overlay goes, so one more frame runs
    // before they are compared.
    t.Step();
    EXPECT_EQ(adEvents, c.events);
  }
}

TEST_F(AdOverlayViewTest, TheCloseButtonClosesTheOverlayAndTheButtonBeneathGetsNothing) {
  // Thirty seconds is far longer than this test runs, so only the button can have closed the
  // advert.
  sim.Behaviour("MAX").rewarded.showSeconds = 30;
  auto ad = Loaded("MAX", SimFormat::Rewarded);
  ad->Show();
  t.Step();
  // The centre is read while the overlay is up, because the same point is tapped again after it
  // has gone.
  const Vec2 close = CloseButtonCentre();
  // Without a game button under this point, the empty click list below would say nothing about
  // taps being held back.
  ASSERT_TRUE((engine::UiRect{{-24, 1154}, {176, 1254}}.Contains(close))) << "the left corner game button lies under it";
  t.Tap(close);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(sim.Overlay().visible);
  t.Step();
  EXPECT_EQ(adEvents, std::vector<std::string>{"Closed"}) << "closed early: no reward";
  EXPECT_TRUE(gameClicks.empty());
  t.Tap(close);
  EXPECT_EQ(gameClicks, std::vector<std::string>{"left corner"}) << "with the overlay gone the game takes taps again";
}

TEST_F(AdOverlayViewTest, ATapOnTheAdvertClicksItKeepsItOpenAndNeverReachesTheGame) {
  sim.Behaviour("IS").interstitial.showSeconds = 30;
  auto ad = Loaded("IS", SimFormat::Interstitial);
  ad->Show();
  t.Step();
  // The first point lies over the middle game button and the other two over no game button. All
  // three miss the close button, so each must count as one click on the advert.
  for (Vec2 p : {Vec2(360, 640), Vec2(40, 40), Vec2(360, 1100)}) t.Tap(p);
  t.Step();
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Clicked", "Clicked", "Clicked"}));
  EXPECT_TRUE(gameClicks.empty());
}

TEST_F(AdOverlayViewTest, TheBannerStripFollowsShowHideAndPosition) {
  auto banner = Loaded("IS", SimFormat::Banner);
  banner->Show();
  t.Step();
  ASSERT_TRUE(BannerShown());
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(view.bannerLabel()->text, "IS \u00B7 Banner");
  // Here y grows upwards, so 1280 is the top edge. No position has been set yet: the strip starts
  // at the top.
  EXPECT_FLOAT_EQ(BannerRect().max.y, 1280);
  EXPECT_FLOAT_EQ(BannerRect().center().x, 360);
  banner->SetPosition(sdk::BannerPosition::BottomCenter);
  t.Step();
  EXPECT_FLOAT_EQ(BannerRect().min.y, 0);
  EXPECT_FLOAT_EQ(BannerRect().center().x, 360);
  banner->Hide();
  t.Step();
  EXPECT_FALSE(BannerShown());
  // Hiding keeps the loaded banner, so it comes back without a second Load().
  banner->Show();
  t.Step();
  EXPECT_TRUE(BannerShown());
  banner->Destroy();
  t.Step();
  EXPECT_FALSE(BannerShown());
}

TEST_F(AdOverlayViewTest, ATapOnTheBannerClicksTheAdvertNotTheGameBeneath) {
  auto banner = Loaded("YANDEX", SimFormat::Banner);
  banner->SetPosition(sdk::BannerPosition::TopCenter);
  banner->Show();
  t.Step();
  // The corner button spans y 1154 to 1254, so 1240 and 1170 both lie on it. Only the first is
  // also under the strip, which makes the strip the one difference between the two taps.
  t.Tap(Vec2(644, 1240));  // on the strip, over the corner button
  t.Step();
  EXPECT_EQ(adEvents, std::vector<std::string>{"Clicked"});
  EXPECT_TRUE(gameClicks.empty());
  t.Tap(Vec2(644, 1170));  // below the strip, still on the corner button
  EXPECT_EQ(gameClicks, std::vector<std::string>{"corner"});
}

TEST(AdOverlayViewRun, OneViewPerRunKeptAcrossSceneLoads) {
  keyhouse_test::TestRun t;
  t.run().RegisterScene(0, "First", [] { engine::CreateEventSystem(); });
  t.run().RegisterScene(1, "Second", [] { engine::CreateEventSystem(); });
  auto& view = sdk::AdOverlayView::Install(t.run());
  EXPECT_EQ(&sdk::AdOverlayView::Install(t.run()), &view);
  t.run().LoadSceneNow("First");
  auto& sim = AdSimulator::Of(t.run());
  sim.Behaviour("MAX").banner.loadLatency = 0;
  auto banner = sim.CreateAd("MAX", SimFormat::Banner, "b");
  banner->Show();
  banner->Load();
  t.Step(2);
  ASSERT_NE(view.bannerObject(), nullptr);
  // The pointer is kept to show that the strip after the scene change is the same object and not a
  // rebuilt one.
  engine::GameObject* strip = view.bannerObject();
  t.run().RequestSceneLoad("Second");
  t.Step(2);
  EXPECT_EQ(&sdk::AdOverlayView::Install(t.run()), &view);
  EXPECT_EQ(view.bannerObject(), strip);
  EXPECT_TRUE(strip->activeInHierarchy());
  EXPECT_EQ(t.run().FindObjectsOfType<sdk::AdOverlayView>().size(), 1u);
}

}  // namespace
