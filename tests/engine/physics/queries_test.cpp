// Ray casts and sphere overlaps: nearest hit, layer masks, triggers, and
// colliders that move, switch off or reach into the query from outside.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "physics_scene.h"
#include "tests/support/test_run.h"

namespace {

using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using physics_test::Ball;
using physics_test::Box;

class QueriesTest : public ::testing::Test {
 protected:
  keyhouse_test::TestRun t;
};

TEST_F(QueriesTest, RayReportsTheNearestColliderWithPointNormalAndDistance) {
  // Created far-to-near so the answer cannot come from creation order.
  Box("Far", {0, 0, 10}, {1, 1, 1});
  Ball("Mid", {0, 0, 7}, 0.5f);
  auto* nearWall = Box("Near", {0, 0, 4}, {2, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), nearWall);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.transform(), nearWall->transform());

  // Beyond reach nothing; a sphere gives its own outward normal.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.4f));
  nearWall->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, hit));  // any length of direction
  EXPECT_EQ(hit.collider->gameObject()->name(), "Mid");
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(QueriesTest, RayAllListsEveryHitNearestFirstAndTheKeptListIsRefilled) {
  Box("Far", {0, 0, 10}, {1, 1, 1});
  Ball("Mid", {0, 0, 7}, 0.5f);
  Box("Near", {0, 0, 4}, {2, 2, 1});
  Box("Aside", {5, 0, 5}, {1, 1, 1});
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
  };
  const std::vector<std::string> all{"Near", "Mid", "Far"};
  EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), all);
  EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 8.0f)), (std::vector<std::string>{"Near", "Mid"}));

  // The kept list: what it held before is gone, and the same hits come back.
  std::vector<RaycastHit> kept = Physics::RaycastAll({0, 0, 5.2f}, {1, 0, 0});
  ASSERT_EQ(names(kept), (std::vector<std::string>{"Aside"}));
  Physics::RaycastAllNonAlloc({0, 0, 0}, {0, 0, 1}, kept);
  EXPECT_EQ(names(kept), all);
  EXPECT_NEAR(kept[1].distance, 6.5f, 1e-4f);
  Physics::RaycastAllNonAlloc({0, 0, 0}, {0, 0, 1}, kept, 3.0f);  // short of everything
  EXPECT_TRUE(kept.empty());
  Physics::RaycastAllNonAlloc({0, 0, 0}, {0, 0, 1}, kept);
  Physics::RaycastAllNonAlloc({0, 0, 0}, {0, 0, 0}, kept);  // no direction
  EXPECT_TRUE(kept.empty());
}

TEST_F(QueriesTest, LayerMaskSkipsLayersAndTheDefaultMaskSkipsIgnoreRaycast) {
  auto* ignored = Box("Ignored", {0, 0, 2}, {1, 1, 1});
  ignored->setLayer(Layers::IgnoreRaycast);
  auto* water = Box("Water", {0, 0, 4}, {1, 1, 1});
  water->setLayer(Layers::Water);
  Box("Wall", {0, 0, 6}, {1, 1, 1});

  struct Case {
    std::uint32_t mask;
    const char* expected;
  };
  const Case cases[] = {
      {LayerMask::DefaultRaycastLayers, "Water"},
      {LayerMask::Everything, "Ignored"},
      {LayerMask::Of(Layers::IgnoreRaycast), "Ignored"},
      {LayerMask::Of(Layers::Default), "Wall"},
      {LayerMask::Of(Layers::UI), nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(any) << c.mask;
    } else {
      ASSERT_TRUE(any) << c.mask;
      EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << c.mask;
    }
  }
}

TEST_F(QueriesTest, RayStartingInsideAColliderPassesThroughIt) {
  // A body's own rays start on or inside its shapes and must not see them.
  Box("Body", {0, 0, 0}, {1, 2, 1});
  Ball("Head", {0, 1, 0}, 0.3f);
  Box("Wall", {0, 0, 3}, {4, 4, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0.5f}, {0, 0, 1}, hit));  // on the body's front face
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
}

TEST_F(QueriesTest, TriggersAreHitUnlessTheQueryOrTheSettingSaysOtherwise) {
  auto* volume = Box("Volume", {0, 0, 2}, {2, 2, 0.5f});
  volume->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
  Box("Wall", {0, 0, 5}, {2, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), volume);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::DefaultRaycastLayers,
                               engine::QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  Physics::setQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f, LayerMask::Everything, engine::QueryTriggerInteraction::Collide)
                .size(),
            1u);
}

TEST_F(QueriesTest, OverlapSphereFindsShapesReachingInFromOutside) {
  // A long wall whose centre is 5 m away but whose end reaches into the sphere,
  // a turned box whose corner reaches in, a ball just touching, and two misses.
  Box("LongWall", {5, 0, 0}, {9, 1, 1});                 // spans x 0.5..9.5
  auto* turned = Box("Turned", {0, 0, 2.6f}, {1, 1, 1});  // corner at z 2.6-0.707
  turned->transform()->setEulerAngles({0, 45, 0});
  Ball("Touching", {0, 2.5f, 0}, 0.5f);                   // surface at y 2.0
  Box("Near", {0, -3, 0}, {1, 1, 1});                     // face at y -2.5
  Box("Square", {0, 0, -2.6f}, {1, 1, 1});                // face at z -2.1
  auto names = [] {
    std::vector<std::string> out;
    for (auto* c : Physics::OverlapSphere({0, 0, 0}, 2.0f)) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"LongWall", "Touching", "Turned"}));
  // The mask filters by the object's layer.
  engine::GameObject::Find("LongWall")->setLayer(Layers::Water);
  auto masked = Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Of(Layers::Water));
  ASSERT_EQ(masked.size(), 1u);
  EXPECT_EQ(masked[0]->gameObject()->name(), "LongWall");
  // A sphere wholly inside a big box touches it.
  Box("Room", {50, 0, 0}, {10, 10, 10});
  EXPECT_EQ(Physics::OverlapSphere({50, 0, 0}, 1.0f).size(), 1u);
}

TEST_F(QueriesTest, QueriesFollowMovedScaledAndSwitchedOffColliders) {
  auto* box = Box("Box", {0, 0, 5}, {1, 1, 1});
  auto* collider = box->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->transform()->setPosition({3, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->transform()->setLocalScale({7, 1, 1});  // now spans x -0.5..6.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  collider->setCenter({0, 0, 1});  // local units, so 1 m further
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  collider->setEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 1.0f).empty());
  collider->setEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // A child follows its parent.
  auto* parent = engine::GameObject::Create("Parent");
  Box("Child", {0, 10, 5}, {1, 1, 1}, parent->transform());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
  parent->transform()->setPosition({0, 0, -5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(QueriesTest, AChangeMadeJustBeforeAnEarlierColliderLeavesIsStillSeen) {
  // The collider registered last takes the place of one that leaves: a move or
  // a resize it had waiting must go with it. Each case on a spot of its own.
  struct Case {
    const char* what;
    void (*change)(engine::GameObject* box);
    Vec3 rayFrom, rayDirection;  // relative to the case's spot; hits only after the change
  };
  const Case cases[] = {
      {"moved", [](engine::GameObject* box) { box->transform()->Translate({0, 5, 5}, true); }, {0, 0, 0}, {0, 1, 0}},
      {"resized",
       [](engine::GameObject* box) { box->GetComponent<engine::BoxCollider>()->setSize({3, 1, 1}); },
       {1.2f, 0, 0},
       {0, 0, -1}},
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 100;
    const Vec3 spot{x, 0, 0};
    auto* leaving = Box("Leaving", spot + Vec3(0, 0, 5), {1, 1, 1});
    auto* last = Box("Last", spot + Vec3(0, 0, -5), {1, 1, 1});
    ASSERT_FALSE(Physics::Raycast(spot + c.rayFrom, c.rayDirection, 20.0f)) << c.what;
    c.change(last);
    leaving->GetComponent<engine::BoxCollider>()->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(spot + c.rayFrom, c.rayDirection, hit, 20.0f)) << c.what;
    EXPECT_EQ(hit.collider->gameObject(), last) << c.what;
  }
  // Both colliders of one object follow its move.
  auto* pair = Box("Pair", {0, 0, 50}, {1, 1, 1});
  pair->AddComponent<engine::SphereCollider>()->setCenter({0, 3, 0});
  ASSERT_EQ(Physics::OverlapSphere({0, 3, 50}, 0.6f).size(), 1u);
  pair->transform()->setPosition({0, 0, 60});
  EXPECT_TRUE(Physics::OverlapSphere({0, 3, 50}, 0.6f).empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 50}, 0.6f).empty());
  EXPECT_EQ(Physics::OverlapSphere({0, 3, 60}, 0.6f).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 60}, 0.6f).size(), 1u);
}

TEST_F(QueriesTest, ZeroDirectionAndNonPositiveReachHitNothing) {
  Box("Box", {0, 0, 0}, {10, 10, 10});
  Box("Wall", {0, 0, 20}, {1, 1, 1});
  EXPECT_FALSE(Physics::Raycast({0, 0, 15}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, 0.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, -1.0f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, 5.0f));
}

}  // namespace
