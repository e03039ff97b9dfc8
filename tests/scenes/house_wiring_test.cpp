// Wiring of the real scenes that nothing else would notice breaking: the game
// scene's skip panel moves its own key icon and paints its own background; the
// privacy screen's links open the page their words name; a scene load sets the
// key count to what the level carries; footsteps start only from standing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/remote_config/remote_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/sound_manager.h"
#include "game/level/inventory.h"
#include "game/framework/scene_manager.h"
#include "game/level/skip_panel.h"
#include "house_play.h"

namespace {

using engine::Vec2;
using keyhouse_test::HousePlay;

TEST(GameSceneSkipPanel, ShownItMovesItsOwnKeyIconAndPaintsItsOwnBackgroundEveryTwoAndAHalfSeconds) {
  HousePlay play(0);
  auto* loader = engine::FindObjectOfType<AC::Remote_Controller>();
  ASSERT_NE(loader, nullptr);
  engine::GameObject* panel = loader->skipGo.Get();
  ASSERT_NE(panel, nullptr);
  engine::Transform* icon = panel->transform()->Find("Icon");
  ASSERT_NE(icon, nullptr);
  auto* background = panel->GetComponent<engine::Image>();
  auto* iconRect = icon->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Color built = background->color;

  panel->SetActive(true);
  play.t.Step();
  std::vector<Vec2> places{iconRect->anchoredPosition};
  std::vector<engine::Color> colours{background->color};
  for (int i = 0; i < 2; ++i) {
    play.t.StepSeconds(2.5);
    places.push_back(iconRect->anchoredPosition);
    colours.push_back(background->color);
  }
  EXPECT_NE(colours[0], built) << "the panel's own background is not the one painted";
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_LE(std::abs(places[i].x), 440.0f);
    EXPECT_LE(std::abs(places[i].y), 190.0f);
    if (i > 0) {
      EXPECT_NE(places[i], places[i - 1]) << "the key icon stood still at period " << i;
      EXPECT_NE(colours[i], colours[i - 1]);
    }
  }
  EXPECT_NE(places[0], Vec2(0, 0)) << "the icon moves at once, not only after the first period";
}

TEST(PrivacyScreen, EachLinkOpensThePageOfThePartnerItsWordsName) {
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Menu"));
  t.Step();
  engine::GameObject* screen = engine::GameObject::Find("PrivacyButton");
  ASSERT_NE(screen, nullptr);
  t.Tap(screen->GetComponent<engine::Graphic>()->ScreenRect().center());
  auto* label = engine::GameObject::Find("PrivacyText")->GetComponent<engine::Text>();
  struct Partner {
    const char* words;  // what the link says
    const char* page;   // part of the address it must open
  };
  const Partner partners[] = {
      {"Google", "policies.google.com"},       {"Google AdMob", "support.google.com/admob"},
      {"Facebook", "facebook.com"},            {"Keyhouse's own privacy notes", "privacy_policy.html"},
      {"AppLovin", "applovin.com"},            {"Vungle", "vungle.com"},
      {"ironSource", "is.com"},                {"AdColony", "adcolony.com"},
  };
  ASSERT_EQ(label->LinkCount(), static_cast<int>(std::size(partners)));
  for (int i = 0; i < label->LinkCount(); ++i) {
    std::string words;
    Vec2 on(-1, -1);
    for (const auto& piece : label->Layout())
      if (piece.link == i) {
        words += piece.text;
        on = piece.rect.center();
      }
    SCOPED_TRACE(words);
    EXPECT_EQ(words, partners[i].words);
    // A real tap on the words opens that page.
    t.ClearLog();
    t.Tap(on);
    ASSERT_EQ(t.Lines().size(), 2u);
    EXPECT_EQ(t.Lines()[0], std::to_string(i));
    EXPECT_EQ(t.Lines()[1].rfind("OpenURL (not opened): ", 0), 0u) << t.Lines()[1];
    EXPECT_NE(t.Lines()[1].find(partners[i].page), std::string::npos) << t.Lines()[1];
  }
}

TEST(GameSceneKeys, ALoadSetsTheKeyCountToWhatTheLevelCarriesWhateverItWasBefore) {
  for (int level : {0, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    HousePlay play(level);
    auto key = play.Player()->GetComponent<ravo_games::Inventory>()->key;
    const int carried = key->count;
    EXPECT_EQ(carried, level == 0 ? 0 : ravo_games::LevelManager::Instance()->lvl[1].NeededKeys - 1);
    key->count = 7;  // what a level left behind in the shared counter
    ravo_games::SceneManager::Instance()->FadeToScene(1);
    play.t.Step(2);
    EXPECT_EQ(play.Player()->GetComponent<ravo_games::Inventory>()->key->count, carried);
  }
}

TEST(GameSceneFootsteps, WalkingStartsOneFootstepLoopFromStandingAndStoppingEndsIt) {
  HousePlay play(0);
  engine::AudioSource* source = ravo_games::SoundManager::Instance()->PlayerAS.Get();
  ASSERT_NE(source, nullptr);
  auto steps = [&] { return source->CountPlays("footsteps", true); };
  auto& input = engine::InputState::Of(play.t.run());
  play.Player()->transform()->setPosition(engine::Vec3(2.5f, 0, 3.0f));
  play.Player()->transform()->setEulerAngles(engine::Vec3(0, 90, 0));
  play.t.StepSeconds(0.5);
  const int standing = steps();
  // One loop: a step at once, then two every 0.75 s.
  input.KeyDown(engine::KeyCode::W);
  play.t.StepSeconds(0.1);
  EXPECT_EQ(steps() - standing, 1);
  play.t.StepSeconds(0.75);
  EXPECT_EQ(steps() - standing, 3);
  // Turning while walking keeps the one loop going.
  input.KeyDown(engine::KeyCode::D);
  play.t.StepSeconds(0.75);
  input.KeyUp(engine::KeyCode::D);
  EXPECT_EQ(steps() - standing, 5);
  input.KeyUp(engine::KeyCode::W);
  play.t.StepSeconds(1.6);
  const int stopped = steps();
  EXPECT_LE(stopped - standing, 6) << "the loop went on after the player stopped";
  play.t.StepSeconds(1.6);
  EXPECT_EQ(steps(), stopped);
  // Walking again from standing starts a loop again.
  input.KeyDown(engine::KeyCode::S);
  play.t.StepSeconds(0.1);
  input.KeyUp(engine::KeyCode::S);
  EXPECT_EQ(steps(), stopped + 1);
}

}  // namespace
