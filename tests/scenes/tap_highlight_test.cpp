// The glow on what a tap works on, in the game scene: a chest's drawers glow
// when the player stands at the chest, the key in a shut drawer stays dark
// until the drawer opens, and stepping away gives every material back.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"

#include "engine/render/mesh_renderer.h"
#include "game/level/ui_manager.h"
#include "game/level/key_detector.h"
#include "game/objects/tap_highlight.h"
#include "game/player/character_controller.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;
using keyhouse_test::TestRun;

void Place(Vec3 at, float yaw, float pitch) {
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  player->transform()->setPosition(at);
  player->transform()->setEulerAngles(Vec3(0, yaw, 0));
  if (auto* body = player->GetComponent<ravo_games::CharacterController>()) body->rotY = pitch;
  if (auto* eyes = engine::Camera::main()) eyes->transform()->setLocalEulerAngles(Vec3(pitch, 0, 0));
}

// Some material of it shines: its emission is on and not black.
bool Glows(engine::GameObject* thing) {
  for (auto* r : thing->GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Material* m = r->sharedMaterial();
    if (!m || !m->IsKeywordEnabled("_EMISSION")) continue;
    const engine::Color e = m->emissionColor();
    if (e.r + e.g + e.b > 0.001f) return true;
  }
  return false;
}

TEST(TapHighlightTest, WhatATapWorksOnGlowsInReachAndInSightAndGoesBackWhenLeft) {
  TestRun t;
  scenes::RegisterAll(t.run());
  ASSERT_TRUE(t.run().LoadSceneNow("Game"));
  t.StepSeconds(7.5);
  auto* glow = engine::FindObjectOfType<ravo_games::TapHighlight>();
  ASSERT_NE(glow, nullptr);
  engine::GameObject* chest = engine::GameObject::Find("Bedroom Chest");
  ASSERT_NE(chest, nullptr);
  engine::GameObject* drawer = scenes::ChestDrawer(chest, 0);
  engine::GameObject* front = drawer->transform()->GetChild(0)->gameObject();
  engine::GameObject* key = nullptr;
  for (auto* c : drawer->GetComponentsInChildren<engine::Transform>(true))
    if (c->gameObject()->CompareTag("Key")) key = c->gameObject();
  ASSERT_NE(key, nullptr) << "level 0's key lies in the chest's first drawer";

  const bool keyOwnGlow = Glows(key);  // a key may shine of its own
  ASSERT_FALSE(Glows(front));
  Place({3.4f, 0, 1.55f}, 180, 38);  // at the chest, looking down at it
  t.StepSeconds(0.5);
  EXPECT_TRUE(glow->IsLit(front)) << "the drawer in reach does not glow";
  EXPECT_TRUE(Glows(front));
  EXPECT_FALSE(glow->IsLit(key)) << "the key in the shut drawer shows through it";

  engine::FindObjectOfType<ravo_games::KeyDetector>()->Dispatch(front->GetComponent<engine::Collider>());
  t.StepSeconds(1.0);
  EXPECT_TRUE(glow->IsLit(key)) << "the key in the open drawer does not glow";

  Place({6.5f, 0, 3}, 0, 0);  // the far end of the hallway
  t.StepSeconds(0.5);
  EXPECT_TRUE(glow->lit().empty());
  EXPECT_FALSE(Glows(front)) << "the drawer keeps its glow";
  EXPECT_EQ(Glows(key), keyOwnGlow);
}

}  // namespace
