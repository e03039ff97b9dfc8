// The game finds its bundled files wherever it is started from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/asset_paths.h"

namespace {

TEST(AssetPathsTest, TheBundledFontIsFoundAndAMissingFileIsNot) {
  std::string font = engine::FindAsset("fonts/DejaVuSans.ttf");
  ASSERT_FALSE(font.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(font));
  EXPECT_EQ(engine::FindAsset("fonts/NoSuchFont.ttf"), "");
}

TEST(AssetPathsTest, AnAssetsFolderNamedInTheEnvironmentComesFirst) {
  auto dir = std::filesystem::temp_directory_path() / "keyhouse_assets_test";
  std::filesystem::create_directories(dir / "fonts");
  { std::FILE* f = std::fopen((dir / "fonts" / "DejaVuSans.ttf").c_str(), "w"); std::fclose(f); }
  setenv("KEYHOUSE_ASSETS", dir.c_str(), 1);
  EXPECT_EQ(engine::FindAsset("fonts/DejaVuSans.ttf"), (dir / "fonts" / "DejaVuSans.ttf").string());
  unsetenv("KEYHOUSE_ASSETS");
  std::filesystem::remove_all(dir);
}

}  // namespace
