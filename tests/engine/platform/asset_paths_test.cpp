// The game finds its files in a few known folders, in a known order, and says
// where it looked when a file is nowhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/platform/asset_paths.h"
#include "tests/support/test_run.h"

namespace {

namespace fs = std::filesystem;

// Checks where asset files are searched, which folder wins and what is logged when a file is
// nowhere. The fixture makes a scratch folder named after the process id, so test processes
// running side by side do not share one, and tests that want it searched point KEYHOUSE_ASSETS at
// it. TearDown unsets the variable, because the environment outlives a test, and deletes the
// folder. The wording of the log line is also tested alone, on hand-made folder lists.
class AssetPathsTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "fonts"); }
  void TearDown() override {
    ::unsetenv("KEYHOUSE_ASSETS");
    fs::remove_all(dir);
  }
  fs::path dir = fs::temp_directory_path() / ("keyhouse_assets_test_" + std::to_string(::getpid()));
};

TEST_F(AssetPathsTest, TheFontCopiedAtConfigureTimeIsFoundAndAMissingFileIsNot) {
  const std::string font = engine::FindAsset("fonts/DejaVuSans.ttf");
  ASSERT_FALSE(font.empty());
  EXPECT_TRUE(fs::is_regular_file(font));
  EXPECT_EQ(engine::FindAsset("fonts/NoSuchFont.ttf"), "");
}

TEST_F(AssetPathsTest, TheVariableComesFirstThenTheBuildAndSourceTreesThenTheInstallPrefix) {
  ::setenv("KEYHOUSE_ASSETS", dir.c_str(), 1);
  const auto roots = engine::AssetRoots();
  // An ASSERT, because the checks below index the roots up to 3.
  ASSERT_EQ(roots.size(), 4u) << "a test program lives in the build tree";
  const char* origins[] = {"KEYHOUSE_ASSETS", "build", "source", "install"};
  for (std::size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i].origin, origins[i]);
  EXPECT_EQ(roots[0].path, dir.string());
  const char* source = std::getenv("KEYHOUSE_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ctest sets KEYHOUSE_SOURCE_DIR for this program; set it when running it by hand";
  EXPECT_EQ(fs::path(roots[2].path), fs::path(source) / "assets");
  // Only the last two folder names are compared, so the test holds for whatever install prefix was
  // configured.
  EXPECT_EQ(fs::path(roots[3].path).filename(), "assets");
  EXPECT_EQ(fs::path(roots[3].path).parent_path().filename(), "keyhouse");

  // A file of the variable's folder wins; what it lacks comes from the next one.
  std::ofstream(dir / "fonts" / "DejaVuSans.ttf") << "mine";
  EXPECT_EQ(engine::FindAsset("fonts/DejaVuSans.ttf"), (dir / "fonts" / "DejaVuSans.ttf").string());
  // The scratch folder holds nothing but fonts and the build folder comes next, yet the result
  // must lie under index 2, the source tree.
  EXPECT_EQ(fs::path(engine::FindAsset("config/ads.json")), fs::path(roots[2].path) / "config" / "ads.json");
}

TEST_F(AssetPathsTest, AMissingFileIsToldOnceARunNamingEveryFolderAndTheVariable) {
  keyhouse_test::TestRun t;
  ::setenv("KEYHOUSE_ASSETS", dir.c_str(), 1);
  EXPECT_EQ(engine::RequireAsset("levels/none.json"), "");
  // A different missing file, still without a second line: the limit counts per run, not per file
  // name.
  EXPECT_EQ(engine::RequireAsset("levels/other.json"), "");
  // A file that is found returns its path and logs nothing, so the three calls leave one line.
  EXPECT_NE(engine::RequireAsset("config/ads.json"), "");
  ASSERT_EQ(t.Lines().size(), 1u);
  const std::string& line = t.Lines()[0];
  // The comma after the scratch folder shows that it is listed first and that more folders follow.
  EXPECT_EQ(line.rfind("Assets: cannot find levels/none.json in " + dir.string() + ", ", 0), 0u) << line;
  for (const auto& root : engine::AssetRoots()) EXPECT_NE(line.find(root.path), std::string::npos) << root.path;
  EXPECT_NE(line.find("KEYHOUSE_ASSETS"), std::string::npos);
}

TEST(MissingAssetLineTest, SaysWhetherTheVariableWasSet) {
  const std::vector<engine::AssetRoot> unset = {{"/opt/kh/share/keyhouse/assets", "install"}};
  // No root in this list has the variable as its origin, so the line says it is not set. The whole
  // text is compared here, while the second case looks only for the part that differs.
  EXPECT_EQ(engine::MissingAssetLine(unset, "config/ads.json"),
            "Assets: cannot find config/ads.json in /opt/kh/share/keyhouse/assets (KEYHOUSE_ASSETS is not set); "
            "set KEYHOUSE_ASSETS to the game's assets folder. Going on without it.");
  const std::vector<engine::AssetRoot> set = {{"/mine", "KEYHOUSE_ASSETS"}, {"/opt/kh/share/keyhouse/assets", "install"}};
  EXPECT_NE(engine::MissingAssetLine(set, "a.json").find("/mine, /opt/kh/share/keyhouse/assets (the first from KEYHOUSE_ASSETS)"),
            std::string::npos);
}

}  // namespace
