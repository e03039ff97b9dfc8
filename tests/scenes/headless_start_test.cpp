// What a headless start of the game pulls into the process: neither SDL (window,
// input, sound), nor a GL library (drawing), nor libcurl (web downloads) when the
// configuration is a file.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/remote_config/remote_controller.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/sdl_library.h"
#include "engine/platform/shared_library.h"
#include "scenes/ads_setup.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

TEST(HeadlessStartTest, TheGameSceneRunsWithoutLoadingSdlGlOrTheHttpStack) {
  // As a player's run: no sound driver named.
  ::unsetenv("SDL_AUDIODRIVER");
  keyhouse_test::TestRun t;
  scenes::RegisterAll(t.run());
  scenes::ConfigureAds(t.run(), {});
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(2.0);
  // The shipped configuration arrived: read from its file.
  EXPECT_TRUE(t.Logged("BannerType : MAX")) << "the shipped configuration was not read";
  EXPECT_FALSE(engine::SdlLoaded());
  EXPECT_FALSE(engine::CurlLoaded());
  for (const char* gl : {"libepoxy.so.0", "libGL.so.1", "libEGL.so.1", "libGLESv2.so.2", "libOpenGL.so.0"})
    EXPECT_FALSE(engine::SharedLibrary::IsLoaded(gl)) << gl;
}

}  // namespace
