// The house's door ways and the hunting enemy: the shut exits of the levels
// not yet passed close the navigation mesh, so no way leads the enemy into a
// later level's area; passed exits and ordinary doors stay open to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/nav/nav_mesh.h"
#include "game/house/house_load.h"
#include "game/objects/door_nav_block.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

// The level a door is the exit of, or -1.
int ExitLevel(const house::HouseData& data, const std::string& door) {
  for (std::size_t i = 0; i < data.levels.size(); ++i)
    for (const std::string& exit : data.levels[i].exits)
      if (exit == door) return static_cast<int>(i);
  return -1;
}

engine::Vec3 Middle(const house::Room& r) { return {(r.minX + r.maxX) / 2, r.floorY, (r.minZ + r.maxZ) / 2}; }

TEST(HouseDoorBlockTest, OnlyTheShutExitsOfLevelsNotYetPassedKeepTheEnemyOut) {
  const house::LoadResult shipped = house::LoadHouseFile(house::ShippedHousePath());
  ASSERT_TRUE(shipped.house);
  const house::HouseData& data = *shipped.house;
  const house::Room* nursery = data.FindRoom("nursery");
  ASSERT_NE(nursery, nullptr);
  for (const int stored : {0, 3, 5}) {
    SCOPED_TRACE("stored level " + std::to_string(stored));
    keyhouse_test::TestRun t;
    scenes::RegisterAll(t.run());
    engine::PlayerPrefs::SetInt("currentLevelId", stored);
    ASSERT_TRUE(t.run().LoadSceneNow("Game"));
    t.StepSeconds(1);
    for (const house::Door& d : data.doors) {
      engine::GameObject* root = engine::GameObject::Find(d.name);
      ASSERT_NE(root, nullptr) << d.name;
      engine::Transform* leaf = root->transform()->Find("Leaf");
      ASSERT_NE(leaf, nullptr) << d.name;
      auto* block = leaf->gameObject()->GetComponent<ravo_games::DoorNavBlock>();
      ASSERT_NE(block, nullptr) << d.name;
      const int level = ExitLevel(data, d.name);
      // The bathroom door needs its keys only once the player is inside.
      const bool blocks = d.prefab == "exit_door" && level >= stored;
      EXPECT_EQ(block->IsBlocking(), blocks) << d.name;
    }
    // The nursery lies beyond the study's and the hall's exits (levels 3 and 4).
    std::vector<engine::Vec3> way;
    EXPECT_EQ(engine::NavMesh::CalculatePath(data.enemy.at.position, Middle(*nursery), way), stored == 5);
  }
}

}  // namespace
