// The renderer's rooms in the game scene built from the shipped house: what
// walls and shut doors hide from the camera is left out, what it sees never is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_rooms.h"
#include "engine/render/view_frustum.h"
#include "house_play.h"
#include "scenes/house_setup.h"

namespace {

using engine::Vec3;

// Checks the renderer's room culling by standing the player somewhere and asking which renderers
// may be drawn. LookFrom poses player and camera and has RenderRooms work out the sight; Drawn and
// InView then answer for that pose, so LookFrom has to come first and again after a door moves.
// InView tests the camera's frustum alone, which lets a test tell a wall hidden by rooms from one
// that is merely out of view. At finds a wall by a point inside its box.
struct Eyes {
  keyhouse_test::HousePlay& play;
  /// Stands the player at `feet` facing `yaw`, looking level, and works out what its camera sees.
  const engine::RoomSight& LookFrom(Vec3 feet, float yaw) {
    play.Player()->transform()->setPosition(feet);
    play.Player()->transform()->setEulerAngles(Vec3(0, yaw, 0));
    // Clears any pitch left on the camera, so that the player's yaw alone decides where it looks.
    engine::Camera::main()->transform()->setLocalEulerAngles(Vec3(0, 0, 0));
    return engine::RenderRooms::Of(play.t.run()).LookThrough(*engine::Camera::main());
  }
  bool Drawn(const engine::MeshRenderer& r) const { return engine::RenderRooms::Of(play.t.run()).MayDraw(r); }
  static engine::Bounds WorldBox(const engine::MeshRenderer& r) {
    // Reads the mesh without a check, so callers must first rule out a renderer that has none.
    return engine::ViewFrustum::WorldBounds(r.mesh->bounds(), r.transform()->localToWorldMatrix());
  }
  static bool InView(const engine::MeshRenderer& r) {
    const engine::Camera& c = *engine::Camera::main();
    return engine::ViewFrustum(c.projectionMatrix() * c.worldToCameraMatrix()).MaySee(WorldBox(r));
  }
  /// The house's renderer whose box holds `p` (a wall at that spot), or null.
  engine::MeshRenderer* At(Vec3 p) const {
    // A renderer with no room bits, such as the enemy's, is passed over, so a body standing at the
    // spot is not taken for the wall.
    for (engine::MeshRenderer* r : play.t.run().FindObjectsOfType<engine::MeshRenderer>())
      if (r->mesh && r->rooms && WorldBox(*r).Contains(p)) return r;
    return nullptr;
  }
};

TEST(HouseRenderRooms, ARoomBehindAShutDoorIsLeftOutAndDrawnFromTheDoorsFirstSwing) {
  keyhouse_test::HousePlay play(1);
  Eyes eyes{play};
  // From the hallway, facing the living-room door; straight through it, the living room's far wall.
  engine::MeshRenderer* farWall = eyes.At({13.95f, 1.5f, 5.5f});
  ASSERT_NE(farWall, nullptr);
  eyes.LookFrom({6.5f, 0, 5.5f}, 90);
  // Without this, the wall could be left out just for lying outside the view, and the next check
  // would not show that the door hides it.
  ASSERT_TRUE(Eyes::InView(*farWall));
  EXPECT_FALSE(eyes.Drawn(*farWall)) << "the shut door hides the living room";

  ravo_games::Door* door = play.DoorNamed("Living Room Door");
  ASSERT_NE(door, nullptr);
  door->Open();
  // Only a few frames into the swing, when the leaf has hardly moved: the room must be drawn from
  // then on, or it would pop in late.
  play.t.StepSeconds(0.1);
  eyes.LookFrom({6.5f, 0, 5.5f}, 90);
  EXPECT_TRUE(eyes.Drawn(*farWall)) << "a door that has begun to swing lets sight through";
  play.t.StepSeconds(1.2);
  eyes.LookFrom({6.5f, 0, 5.5f}, 90);
  EXPECT_TRUE(eyes.Drawn(*farWall)) << "seen through the open door";
  // The living-room door is still open here, so only the turn of the camera can take the room out
  // again.
  eyes.LookFrom({6.5f, 0, 5.5f}, 270);
  EXPECT_FALSE(eyes.Drawn(*farWall)) << "behind the camera, through the bedroom's shut exit";
}

TEST(HouseRenderRooms, TheSidePassageShowsThroughItsOpeningAndTheLandingUpTheStairs) {
  keyhouse_test::HousePlay play(1);
  Eyes eyes{play};
  struct Through {
    const char* what;
    Vec3 feet;
    float yaw;
    Vec3 seen;  // a spot on a far wall
  };
  // No door is opened for these. The first looks 5.45 m along -x; the second stands on a floor at
  // height 3, so its spot at 4.5 is again 1.5 m up the wall.
  const Through cases[] = {
      {"the side passage's end wall, from the hallway", {6.5f, 0, 13}, 270, {1.05f, 1.5f, 13}},
      {"the attic's far wall, from the landing", {16.5f, 3, 19.5f}, 0, {16.5f, 4.5f, 25.95f}},
  };
  for (const Through& c : cases) {
    engine::MeshRenderer* wall = eyes.At(c.seen);
    ASSERT_NE(wall, nullptr) << c.what;
    eyes.LookFrom(c.feet, c.yaw);
    ASSERT_TRUE(Eyes::InView(*wall)) << c.what;
    EXPECT_TRUE(eyes.Drawn(*wall)) << c.what;
  }
}

TEST(HouseRenderRooms, EverythingInTheRoomYouStandInIsDrawnAndTheEnemyWhereverItIs) {
  keyhouse_test::HousePlay play(1);
  Eyes eyes{play};
  const house::HouseData& house = *scenes::RunHouse().house;
  // Fetched once for all rooms and headings, which holds because no frame is stepped in the loops
  // and so no object comes or goes.
  const auto renderers = play.t.run().FindObjectsOfType<engine::MeshRenderer>();
  int checked = 0;
  for (const house::Room& room : house.rooms) {
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
      const auto& sight = eyes.LookFrom({(room.minX + room.maxX) / 2, room.floorY, (room.minZ + room.maxZ) / 2}, yaw);
      // A sight that let everything through would make the checks below pass without testing the
      // rooms.
      EXPECT_FALSE(sight.everything) << "the camera stands in " << room.name;
      for (const engine::MeshRenderer* r : renderers) {
        if (!r->mesh || !room.Contains(Eyes::WorldBox(*r).center) || !Eyes::InView(*r)) continue;
        ++checked;
        EXPECT_TRUE(eyes.Drawn(*r)) << r->gameObject()->name() << " in " << room.name << " facing " << yaw;
      }
    }
  }
  // Guards against the filter above skipping nearly all renderers, which would leave the loops
  // passing on next to nothing.
  EXPECT_GT(checked, 200);
  auto* enemy = engine::GameObject::FindWithTag("Enemy");
  ASSERT_NE(enemy, nullptr);
  // Passing true takes in inactive children as well, so a part that is switched on later is
  // covered too.
  for (const auto* r : enemy->GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_EQ(r->rooms, 0u) << r->gameObject()->name() << " is drawn wherever it walks";
}

}  // namespace
