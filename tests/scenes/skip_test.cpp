// A configuration served with Skip set, in every scene that has an advertising
// loader: the scene's skip panel is shown, what its opening shows is hidden,
// and the game still hands over to play.

#include <gtest/gtest.h>


#include "ads/controller/ads_controller.h"
#include "ads/remote_config/remote_controller.h"
#include "engine/anim/playable_director.h"
#include "game/level/ui_manager.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_run.h"

namespace {

// MAX is switched on alongside Skip, so the missing AdsController checked below goes with Skip and
// not with a configuration that names no network.
const keyhouse_test::HttpRoute kSkip =
    keyhouse_test::JsonRoute("/skip.json", R"({"Skip": true, "IsMaxON": true, "BannerType": "MAX", "InterType": "MAX"})");

struct SceneWithLoader {
  const char* scene;
  const char* skipPanel;  // the object the loader shows
  const char* opening;    // the object the loader hides
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneWithLoader; a failing row is then reported by its scene.
void PrintTo(const SceneWithLoader& c, std::ostream* os) { *os << c.scene; }

class SkipServed : public ::testing::TestWithParam<SceneWithLoader> {};

TEST_P(SkipServed, ShowsTheScenesSkipPanelAndHidesItsOpening) {
  const SceneWithLoader& row = GetParam();
  keyhouse_test::LocalHttpServer server{{kSkip}};
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  scenes::ConfigureAds(t.run(), {server.Url("/skip.json"), ""});
  ASSERT_TRUE(t.run().LoadSceneNow(row.scene));
  auto* loader = engine::FindObjectOfType<AC::Remote_Controller>();
  ASSERT_NE(loader, nullptr);
  auto* panel = loader->skipGo.Get();
  auto* opening = loader->timelineGo.Get();
  ASSERT_NE(panel, nullptr) << "the scene's loader has no skip panel";
  ASSERT_NE(opening, nullptr) << "the scene's loader has nothing to hide";
  // Checking the names catches a loader wired to some other object, which could still pass the
  // shown and hidden checks below.
  EXPECT_EQ(panel->name(), row.skipPanel);
  EXPECT_EQ(opening->name(), row.opening);
  // The panel has to start off, or finding it active after the download would prove nothing.
  EXPECT_FALSE(panel->activeSelf());

  t.Step();
  t.StepUntilDownloaded();
  EXPECT_TRUE(AC::Remote_Controller::Skip());
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_FALSE(opening->activeInHierarchy());
  EXPECT_FALSE(engine::FindObjectOfType<AC::AdsController>()) << "the facade is never started";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SkipServed, ::testing::Values(SceneWithLoader{"Game", "SkipPanel", "Opening"},
                                                             SceneWithLoader{"AC_TestScene", "SkipNotice", "NetworkChooser"}),
                         [](const ::testing::TestParamInfo<SceneWithLoader>& row) {
                           // GoogleTest builds the test's name from this, so a scene's name must
                           // be unique here and hold only letters, digits and underscores.
                           return std::string(row.param.scene);
                         });

TEST(SkipServedInTheGame, HidesTheOpeningsVisualsNotItsDirectorSoPlayStillBegins) {
  keyhouse_test::LocalHttpServer server{{kSkip}};
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  scenes::ConfigureAds(t.run(), {server.Url("/skip.json"), ""});
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.Step();
  t.StepUntilDownloaded();
  auto* opening = engine::FindObjectOfType<AC::Remote_Controller>()->timelineGo.Get();
  ASSERT_FALSE(opening->activeInHierarchy());
  auto* ui = ravo_games::UIManager::Instance();
  ASSERT_NE(ui->director, nullptr);
  EXPECT_EQ(ui->director->state(), engine::PlayState::Playing);
  // Switching an object off also switches off its children. A director below the hidden opening
  // would stop with it, and the main panel awaited further down would not come up.
  EXPECT_FALSE(ui->director->transform()->IsChildOf(opening->transform()));

  // This wait starts only once the download is in and the opening is already hidden, so the
  // hand-over is seen to happen with the visuals off.
  t.StepSeconds(7.5);  // past the opening's end
  EXPECT_TRUE(ui->MainPanel->activeSelf()) << "the opening handed over to play";
  EXPECT_FALSE(opening->activeInHierarchy()) << "the cutscene's activation track does not bring the visuals back";
  EXPECT_TRUE(engine::GameObject::Find("SkipPanel")->activeInHierarchy());
}

}  // namespace
