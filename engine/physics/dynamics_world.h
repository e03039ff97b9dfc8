#pragma once
// Bullet's dynamics world with two of its walks over every collision object at
// each step made over the rigid bodies alone: the bounds pass (which boxes
// only active objects) and the kinematic bodies' saved state. Static scenery
// here is never active (it is added asleep and flagged static, which nothing
// wakes) and never kinematic, so the walks visit the same objects in the same
// order as Bullet's, without reading the scenery's thousands of objects.
// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                          int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

  /// The rigid bodies the walks visit, in the world's order.
  const std::vector<btCollisionObject*>& Bodies() const { return bodies_; }

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  btCollisionObject* Last() const;
  // `object` left from `index`; Bullet puts the world's last object, `moved`, there.
  void AfterRemove(btCollisionObject* object, int index, btCollisionObject* moved);
  void Rescan();

  std::vector<btCollisionObject*> bodies_;  // the rigid bodies, by their index in the world
};

}  // namespace engine
