// Baked meshes kept on disk: read back for the same geometry, baked again when
// the geometry changed or the file was damaged, and agents walk either way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "tests/support/test_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// Each Start call plays one whole program run: it points the mesh cache at the folder, loads the
// room, walks the agent and reports where the mesh came from. The tests alter the files between
// calls, so the disk is what links one run to the next. Both folders go after each test.
class NavCacheTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fs::remove_all(folder);
    fs::remove_all(shipped);
  }

  /// A fresh run that loads a room `width` wide with an agent, caching in `folder`.
  /// Returns whether its bake came from the cache.
  bool Start(float width, int* polygons = nullptr) {
    keyhouse_test::TestRun t;
    engine::NavMesh::setCacheFolder(folder.string());
    // The first entry is never created, so the lookup has to get past an absent folder to reach
    // the real one.
    if (useShipped) engine::NavMesh::setShippedFolders({(shipped / "missing").string(), shipped.string()});
    t.run().RegisterScene(1, "Room", [width] {
      auto* floor = engine::GameObject::Create("Floor");
      floor->transform()->setPosition(Vec3(0, -0.5f, 0));
      floor->AddComponent<engine::BoxCollider>()->setSize(Vec3(width, 1, 10));
      auto* wall = engine::GameObject::Create("Wall");
      wall->transform()->setPosition(Vec3(0, 1, 0));
      // The wall ends 2 m short of the floor on both sides: at width 12 it spans x -4..4 on a
      // floor of -6..6. The agent therefore has a way round at either width.
      wall->AddComponent<engine::BoxCollider>()->setSize(Vec3(width - 4, 2, 0.4f));
      auto* enemy = engine::GameObject::Create("Enemy");
      enemy->transform()->setPosition(Vec3(0, 0, -4));
      enemy->AddComponent<engine::NavMeshAgent>()->setSpeed(3.0f);
    });
    EXPECT_TRUE(t.run().LoadSceneNow(1));
    if (polygons) *polygons = engine::NavMesh::PolygonCount();
    auto* agent = engine::GameObject::Find("Enemy")->GetComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(Vec3(0, 0, 4)));
    // At 60 steps a second this is 6 s, or up to 18 m at speed 3. The way round is roughly 11 m at
    // width 12 and 13 m at width 14.
    t.Step(360);
    const Vec3 at = agent->transform()->position();
    EXPECT_NEAR(glm::length(Vec3(at.x, 0, at.z - 4)), 0.0f, 0.5f) << "the agent walks round the wall";
    return engine::NavMesh::FromCache();
  }

  std::vector<fs::path> Files() const { return FilesIn(folder); }
  static std::vector<fs::path> FilesIn(const fs::path& where) {
    std::vector<fs::path> out;
    // Iterating an absent folder would throw, so it counts as empty.
    if (fs::exists(where))
      for (const auto& e : fs::directory_iterator(where)) out.push_back(e.path());
    return out;
  }

  // The process id keeps test processes running side by side out of each other's files.
  fs::path folder = fs::temp_directory_path() / ("keyhouse_nav_cache_" + std::to_string(::getpid()));
  fs::path shipped = fs::temp_directory_path() / ("keyhouse_nav_shipped_" + std::to_string(::getpid()));
  bool useShipped = false;
};

TEST_F(NavCacheTest, TheSameGeometryIsReadBackAndOtherGeometryIsBakedAnew) {
  int baked = 0, read = 0;
  EXPECT_FALSE(Start(12, &baked));
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_TRUE(Start(12, &read));
  // Equal polygon counts show that the mesh read back is as complete as the baked one.
  EXPECT_EQ(read, baked);
  EXPECT_FALSE(Start(14)) << "a wider room is another bake";
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(NavCacheTest, ADamagedOrTruncatedFileIsBakedAgainAndReplaced) {
  EXPECT_FALSE(Start(12));
  ASSERT_EQ(Files().size(), 1u);
  const fs::path file = Files()[0];
  const auto size = fs::file_size(file);
  // One byte in the middle and the very last one, so damage at the end must be noticed too.
  for (const auto damage : {size / 2, size - 1}) {
    {
      // Opening for both in and out keeps the contents, so one byte changes and the length stays.
      // The block closes the stream, which flushes the byte before the next start reads the file.
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(static_cast<std::streamoff>(damage));
      f.put('\x5a');
    }
    EXPECT_FALSE(Start(12)) << "byte " << damage;
    EXPECT_TRUE(Start(12)) << "the bake replaced the damaged file";
  }
  fs::resize_file(file, size - 7);
  EXPECT_FALSE(Start(12));
  EXPECT_TRUE(Start(12));
}

TEST_F(NavCacheTest, AFifoUnderTheCachesNameIsBakedAroundAndReplaced) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's file system has no FIFOs";
#endif
  EXPECT_FALSE(Start(12));
  ASSERT_EQ(Files().size(), 1u);
  const fs::path file = Files()[0];
  // mkfifo fails if the name is taken, so the real file goes first.
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_FALSE(Start(12)) << "baked, without waiting on the FIFO";
  EXPECT_TRUE(fs::is_regular_file(file)) << "the bake took its place";
}

TEST_F(NavCacheTest, AMeshShippedWithTheAssetsIsReadAtTheFirstStartAndOnlyAnotherHouseIsBaked) {
  EXPECT_FALSE(Start(12));  // the build's bake
  fs::create_directories(shipped);
  // Moving rather than copying leaves the cache folder empty, so a later hit can only come from
  // the shipped one.
  for (const fs::path& f : Files()) fs::rename(f, shipped / f.filename());
  useShipped = true;
  EXPECT_TRUE(Start(12)) << "the first start after an install reads the shipped mesh";
  EXPECT_TRUE(Files().empty()) << "nothing is baked or written for it";
  EXPECT_FALSE(Start(14)) << "another house does not match the shipped mesh and is baked";
  EXPECT_EQ(Files().size(), 1u);
  EXPECT_EQ(FilesIn(shipped).size(), 1u) << "the shipped folder is only read";
}

TEST(NavCacheOffTest, WithoutAFolderNothingIsKept) {
  keyhouse_test::TestRun t;
  t.run().RegisterScene(1, "Room", [] {
    engine::GameObject::Create("Floor")->AddComponent<engine::BoxCollider>()->setSize(Vec3(10, 1, 10));
    engine::GameObject::Create("Enemy")->AddComponent<engine::NavMeshAgent>();
  });
  ASSERT_TRUE(t.run().LoadSceneNow(1));
  // A mesh exists, so the false below means it was baked, not that there was none.
  EXPECT_GT(engine::NavMesh::PolygonCount(), 0);
  EXPECT_FALSE(engine::NavMesh::FromCache());
}

}  // namespace
