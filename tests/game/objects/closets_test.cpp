// Two-door closets and mixed cabinets: what their set-up makes.

#include <gtest/gtest.h>

#include "game/objects/closet_handeler.h"
#include "game/objects/door.h"
#include "game/objects/door_detector.h"
#include "game/objects/drawer.h"
#include "game/objects/mix_closet_handler.h"
#include "objects_fixture.h"

namespace {

using engine::Vec3;
using ravo_games::ClosetHandeler;
using ravo_games::Door;
using ravo_games::DoorDir;
using ravo_games::ItemTag;
using ravo_games::MixClosetHandler;

class ClosetsTest : public objects_test::ObjectsTest {
 protected:
  // Builds a closet at z = 4 with only the leaves asked for. Both leaves are children of the
  // closet, so a search from its object finds their doors as well.
  ClosetHandeler* Closet(bool left, bool right) {
    // Holds back the components' set-up until the function returns. LDoor, RDoor and the
    // directions are assigned after AddComponent, and the set-up needs them to make the doors.
    engine::Construction batch;
    auto* o = engine::GameObject::Create("Closet");
    o->transform()->setPosition(Vec3(0, 0, 4));
    auto* closet = o->AddComponent<ClosetHandeler>();
    if (left) closet->LDoor = engine::GameObject::Create("LeftLeaf", o->transform())->transform();
    if (right) closet->RDoor = engine::GameObject::Create("RightLeaf", o->transform())->transform();
    closet->LDoorDir = DoorDir::Left;
    closet->RDoorDir = DoorDir::Right;
    return closet;
  }
};

// The index is what a door sends with its onClosetBtnClicked reports, so the numbers must keep the
// two leaves apart.
TEST_F(ClosetsTest, AClosetMakesItsLeavesDoorsNumberedLeftZeroRightOne) {
  ClosetHandeler* closet = Closet(true, true);
  Door* left = closet->LDoor->GetComponent<Door>();
  Door* right = closet->RDoor->GetComponent<Door>();
  // Stops the test here if a leaf got no door, as the lines below use both pointers.
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->index, 0);
  EXPECT_EQ(left->doorDir, DoorDir::Left);
  EXPECT_EQ(right->index, 1);
  EXPECT_EQ(right->doorDir, DoorDir::Right);
  for (Door* d : {left, right}) {
    EXPECT_FALSE(d->IsSingle);
    EXPECT_FALSE(d->UseRaycast);
    // A room door with UseRaycast false lays two volumes of its own. These leaves have it false as
    // well but must lay none, because the closet has one volume for both.
    EXPECT_TRUE(d->gameObject()->GetComponentsInChildren<ravo_games::DoorDetector>().empty());
  }
  // One flat untagged closet volume at the closet's origin.
  auto detectors = closet->gameObject()->GetComponentsInChildren<ravo_games::DoorDetector>();
  // The search covers the closet and everything below it, so a count of one also rules out stray
  // volumes on the leaves. It guards the reads of the first element too.
  ASSERT_EQ(detectors.size(), 1u);
  EXPECT_EQ(detectors[0]->triggerDetectorType, ravo_games::TriggerDetectorTypes::Closet);
  EXPECT_EQ(detectors[0]->gameObject()->tag(), "Untagged");
  EXPECT_EQ(detectors[0]->transform()->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(detectors[0]->GetComponent<engine::BoxCollider>()->size(), Vec3(2, 0.1f, 3.5f));
}

TEST_F(ClosetsTest, AClosetWithOnlyItsRightLeafHasOneDoorNumberedOne) {
  ClosetHandeler* closet = Closet(false, true);
  auto doors = closet->gameObject()->GetComponentsInChildren<Door>();
  ASSERT_EQ(doors.size(), 1u);
  // The number follows the side and not the order of creation: a right leaf on its own is still 1,
  // never 0.
  EXPECT_EQ(doors[0]->index, 1);
}

TEST_F(ClosetsTest, AMixedCabinetStopsAtThePartWhoseObjectIsMissing) {
  engine::Construction batch;
  auto* o = engine::GameObject::Create("Cabinet");
  auto* leaf = engine::GameObject::Create("CabinetDoor", o->transform());
  engine::GameObject::Create("Handle", leaf->transform());
  auto* cabinet = o->AddComponent<MixClosetHandler>();
  cabinet->Parts = {{true, ItemTag::Drawer, nullptr}, {true, ItemTag::Door, leaf}};
  EXPECT_EQ(leaf->GetComponent<Door>(), nullptr);
}

TEST_F(ClosetsTest, AMixedCabinetMakesTappedDoorsAndSlowDrawersAndSkipsOtherKinds) {
  engine::GameObject *leaf = nullptr, *drawer = nullptr, *other = nullptr;
  {
    // The inner scope ends the batch before anything is checked. Parts is filled after
    // AddComponent, so the set-up can only run properly once the scope closes.
    engine::Construction batch;
    auto* o = engine::GameObject::Create("Cabinet");
    leaf = engine::GameObject::Create("CabinetDoor", o->transform());
    engine::GameObject::Create("Handle", leaf->transform());
    drawer = engine::GameObject::Create("CabinetDrawer", o->transform());
    drawer->transform()->setLocalPosition(Vec3(0, 0.3f, -0.2f));  // placed open by the scene
    engine::GameObject::Create("Front", drawer->transform());
    other = engine::GameObject::Create("Shelf", o->transform());
    auto* cabinet = o->AddComponent<MixClosetHandler>();
    // The third part has an object but is neither a door nor a drawer. It shows that such a kind
    // is passed over even when there is something to work on.
    cabinet->Parts = {{true, ItemTag::Door, leaf}, {false, ItemTag::Drawer, drawer}, {true, ItemTag::Key, other}};
  }
  Door* door = leaf->GetComponent<Door>();
  ASSERT_NE(door, nullptr);
  // Unlike a closet's leaves, a cabinet's door is tapped and counts as single.
  EXPECT_TRUE(door->UseRaycast);
  EXPECT_TRUE(door->IsSingle);
  EXPECT_TRUE(door->NeedKey);
  // The handle was created without a tag, so the tag can only come from the set-up.
  EXPECT_EQ(door->Handle()->tag(), "Door_Handle");
  auto* d = drawer->GetComponent<ravo_games::Drawer>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->OpenDistance, 0.175f);
  EXPECT_FALSE(d->IsClosed);
  // The drawer was placed away from its parent's origin, so a rest position taken as zero would be
  // noticed here.
  EXPECT_EQ(d->RestPosition(), Vec3(0, 0.3f, -0.2f));  // closing returns it where it started
  EXPECT_EQ(other->GetComponent<Door>(), nullptr);
  EXPECT_EQ(other->GetComponent<ravo_games::Drawer>(), nullptr);
}

}  // namespace
