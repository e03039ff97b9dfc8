// The showroom: every object kind sets itself up from its prefab, and the
// exit door passes the level from the interface's door button.

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/render/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/box_like_handler.h"
#include "game/objects/closet_handeler.h"
#include "game/objects/door.h"
#include "game/objects/door_detector.h"
#include "game/objects/drawer.h"
#include "game/objects/drawers_handler.h"
#include "game/objects/sofa_handler.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::GameObject;
using ravo_games::Door;

// Each test gets a fresh run with the showroom loaded and one frame played, so that the objects
// have had a chance to set themselves up. Objects are found by the names of their roots, and their
// components are then inspected, or driven by moving the player and pressing either the interface
// or the screen.
class ObjectsScene : public ::testing::Test {
 protected:
  ObjectsScene() {
    scenes::RegisterAll(t.run());
    // Not an ASSERT, because those return from the function and cannot be used in a constructor. A
    // failed load is still reported.
    EXPECT_TRUE(t.run().LoadSceneNow("Objects"));
    t.Step();
  }
  // The door component is searched for from the named root downwards. A missing root and a root
  // without a door both give null, which the callers check before use.
  static Door* LeafOf(const char* root) {
    GameObject* o = GameObject::Find(root);
    return o ? o->GetComponentInChildren<Door>() : nullptr;
  }
  /// Taps the screen where `world` is seen from the main camera.
  void TapAt(engine::Vec3 world) {
    // The projected point's depth is dropped, as a tap needs only x and y. The target has to be in
    // the camera's view, so the player is placed before this is called.
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    t.Tap({p.x, p.y});
  }
  keyhouse_test::TestRun t;
};

TEST_F(ObjectsScene, EveryKindIsSetUpWithTheSettingsThatKeepLevelsSound) {
  Door* exit = LeafOf("ExitDoor");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->IsSingle);
  EXPECT_FALSE(exit->UseRaycast);
  EXPECT_TRUE(exit->NeedKey);
  Door* room = LeafOf("Door");
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->NeedKey);
  // Both room and exit door must have two detector volumes, each able to find its "EnableTriggers"
  // call by name. The body is kinematic, so physics forces do not move the leaf.
  for (Door* d : {exit, room}) {
    auto volumes = d->gameObject()->GetComponentsInChildren<ravo_games::DoorDetector>();
    ASSERT_EQ(volumes.size(), 2u);
    for (auto* v : volumes) EXPECT_NE(v->Invokable("EnableTriggers"), nullptr);
    EXPECT_TRUE(d->GetComponent<engine::Rigidbody>()->isKinematic());
  }
  auto* closet = GameObject::Find("Closet")->GetComponentInChildren<ravo_games::ClosetHandeler>();
  // The index tells the closet's two leaves apart: 0 for the left one and 1 for the right.
  EXPECT_EQ(closet->LDoor->GetComponent<Door>()->index, 0);
  EXPECT_EQ(closet->RDoor->GetComponent<Door>()->index, 1);
  EXPECT_EQ(GameObject::Find("Chest")->GetComponent<ravo_games::DrawersHandler>()->Drawers().size(), 3u);
  EXPECT_EQ(GameObject::Find("Sofa")->GetComponent<ravo_games::SofaHandler>()->Pillows.size(), 3u);
  EXPECT_TRUE(GameObject::Find("Box")->GetComponent<ravo_games::BoxLikeHandler>()->IsClosed);
  Door* cabinet = LeafOf("MixedCabinet");
  ASSERT_NE(cabinet, nullptr);
  EXPECT_TRUE(cabinet->UseRaycast);
  EXPECT_EQ(cabinet->Handle()->tag(), "Door_Handle");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Key").size(), 4u);
  EXPECT_NE(ravo_games::UIManager::Instance()->Invokable("ChangeDoorHandlerUI"), nullptr);
}

TEST_F(ObjectsScene, TheExitDoorButtonPassesTheLevelWithExactlyTwoKeys) {
  auto* levels = ravo_games::LevelManager::Instance();
  GameObject* player = levels->Player.Get();
  Door* exit = LeafOf("ExitDoor");
  auto* ui = ravo_games::UIManager::Instance();
  // The point is given in the door's own space, one unit along its negative z, so the test holds
  // wherever the door stands or faces. The frames that follow let the door notice the player and
  // bring up its button.
  player->transform()->setPosition(GameObject::Find("ExitDoor")->transform()->TransformPoint({0, 0, -1}));
  t.Step(5);
  ASSERT_TRUE(ui->DoorHandler->activeSelf());
  EXPECT_EQ(ui->FacingDoor.Get(), exit);
  player->GetComponent<ravo_games::Inventory>()->key->count = 2;
  ui->DoorHandler->GetComponent<engine::Button>()->Press();
  // The next level is stored by the press itself, before the door has had time to move; the leaf
  // and the key count are checked two seconds later. Opening uses up one key, so 2 becomes 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", 0), 1);
  t.StepSeconds(2);
  EXPECT_FALSE(exit->IsClosed);
  EXPECT_EQ(player->GetComponent<ravo_games::Inventory>()->key->count, 1);
}

TEST_F(ObjectsScene, ATapOpensTheChestsTopDrawerAndASecondTapTakesTheKeyInside) {
  GameObject* player = ravo_games::LevelManager::Instance()->Player.Get();
  GameObject* chest = GameObject::Find("Chest");
  // Stands 1.3 units off the chest on its negative z side and takes over its rotation, so the
  // drawers are ahead of the player and can be tapped on screen.
  player->transform()->setPosition(chest->transform()->TransformPoint({0, 0, -1.3f}));
  player->transform()->setRotation(chest->transform()->rotation());
  t.Step();
  auto* drawer = chest->transform()->Find("Drawer0")->GetComponent<ravo_games::Drawer>();
  GameObject* key = nullptr;
  // The scene holds several keys, so the right one is picked by being somewhere below this drawer
  // in the hierarchy.
  for (GameObject* k : GameObject::FindGameObjectsWithTag("Key"))
    if (k->transform()->IsChildOf(drawer->transform())) key = k;
  ASSERT_NE(key, nullptr);
  // Taking the key destroys its object, after which the plain pointer must not be used. The weak
  // reference turns false instead and can be checked at the end.
  const engine::WeakRef<GameObject> keyRef = key;
  const engine::Vec3 rest = drawer->transform()->position();

  TapAt(drawer->transform()->GetChild(0)->position());  // the drawer's front
  t.StepSeconds(0.3);
  EXPECT_FALSE(drawer->IsClosed);
  EXPECT_GT(glm::distance(drawer->transform()->position(), rest), 0.2f);  // out far enough to see inside
  auto* inventory = player->GetComponent<ravo_games::Inventory>();
  EXPECT_EQ(inventory->key->count, 0);
  // The key's position is read only now, because it is a child of the drawer and has moved out
  // with it.
  TapAt(key->transform()->position());
  EXPECT_EQ(inventory->key->count, 1);
  EXPECT_FALSE(keyRef);
}

}  // namespace
