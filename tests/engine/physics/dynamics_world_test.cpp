// The dynamics world's own list of rigid bodies, which its per-step walks use
// instead of every object: the same bodies, in the world's order, through
// scenery and bodies coming and going in any order.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/dynamics_world.h"

namespace {

std::vector<btCollisionObject*> BodiesInWorldOrder(const btCollisionWorld& world) {
  std::vector<btCollisionObject*> out;
  const btCollisionObjectArray& all = world.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i)
    if (btRigidBody::upcast(all[i])) out.push_back(all[i]);
  return out;
}

TEST(DynamicsWorldTest, ItsBodiesAreTheWorldsInTheWorldsOrderThroughAddsAndRemovals) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  engine::DynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));

  std::vector<std::unique_ptr<btCollisionObject>> objects;  // scenery and bodies, in the world or not
  std::vector<bool> inWorld;
  auto make = [&](int i) {
    const bool body = i % 3 != 0;
    std::unique_ptr<btCollisionObject> o;
    if (body) {
      btRigidBody::btRigidBodyConstructionInfo info(i % 2 ? 1.0f : 0.0f, nullptr, &shape);
      o = std::make_unique<btRigidBody>(info);
    } else {
      o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&shape);
    }
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(static_cast<float>(i), 0, 0)));
    objects.push_back(std::move(o));
    inWorld.push_back(false);
  };
  auto add = [&](std::size_t i) {
    if (auto* body = btRigidBody::upcast(objects[i].get())) world.addRigidBody(body);
    else world.addCollisionObject(objects[i].get());
    inWorld[i] = true;
  };
  auto remove = [&](std::size_t i, bool asObject) {
    auto* body = btRigidBody::upcast(objects[i].get());
    if (body && !asObject) world.removeRigidBody(body);
    else world.removeCollisionObject(objects[i].get());  // a body too, by the general call
    inWorld[i] = false;
  };

  for (int i = 0; i < 24; ++i) {
    make(i);
    add(static_cast<std::size_t>(i));
  }
  ASSERT_EQ(world.Bodies(), BodiesInWorldOrder(world));
  std::uint32_t dice = 7;
  auto roll = [&](std::uint32_t n) {
    dice = dice * 1103515245u + 12345u;
    return (dice >> 16) % n;
  };
  for (int step = 0; step < 300; ++step) {
    const std::size_t i = roll(static_cast<std::uint32_t>(objects.size()));
    if (inWorld[i]) remove(i, roll(2) == 0);
    else add(i);
    if (step % 25 == 0) {  // now and then a newcomer
      make(static_cast<int>(objects.size()));
      add(objects.size() - 1);
    }
    ASSERT_EQ(world.Bodies(), BodiesInWorldOrder(world)) << "step " << step;
  }
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (inWorld[i]) remove(i, false);
  EXPECT_TRUE(world.Bodies().empty());
}

}  // namespace
