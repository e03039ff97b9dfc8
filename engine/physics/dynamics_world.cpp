/*
 * Keeps bodies_, the world's rigid bodies sorted by their index in Bullet's object array, so that
 * two per-step walks can use it in place of the whole array. The add and remove overrides let
 * Bullet change the array first and then mend the list, with Rescan as the fallback when the short
 * repair does not fit.
 */
#include "engine/physics/dynamics_world.h"

#include <algorithm>

namespace engine {

namespace {
bool ByWorldIndex(const btCollisionObject* a, const btCollisionObject* b) {
  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
}
}  // namespace

btCollisionObject* DynamicsWorld::Last() const {
  return m_collisionObjects.size() > 0 ? m_collisionObjects[m_collisionObjects.size() - 1] : nullptr;
}

void DynamicsWorld::Rescan() {
  bodies_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i)
    if (btRigidBody::upcast(m_collisionObjects[i])) bodies_.push_back(m_collisionObjects[i]);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (!btRigidBody::upcast(object)) return;
  if (object == Last()) bodies_.push_back(object);  // the newest has the highest index
  else Rescan();
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  // A body goes through removeRigidBody, below.
  if (btRigidBody::upcast(object)) return btDiscreteDynamicsWorld::removeCollisionObject(object);
  // Both are read before the removal, which changes the array they come from.
  const int index = object->getWorldArrayIndex();
  btCollisionObject* last = Last();
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  AfterRemove(object, index, last);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  const int index = body->getWorldArrayIndex();
  btCollisionObject* last = Last();
  btDiscreteDynamicsWorld::removeRigidBody(body);
  AfterRemove(body, index, last);
}

// With bodies A, B, C at 0, 2, 3 and scenery at 1, removing the scenery moves C to 1: C is popped
// off the back and put before B, giving A, C, B. Nothing needs moving when the removed object was
// itself the last, or when the last one is scenery.
void DynamicsWorld::AfterRemove(btCollisionObject* object, int index, btCollisionObject* moved) {
  auto gone = std::find(bodies_.begin(), bodies_.end(), object);
  if (gone != bodies_.end()) bodies_.erase(gone);
  if (!moved || moved == object || !btRigidBody::upcast(moved)) return;
  // The moved body had the highest index, so it is the list's last; it goes
  // where its new index puts it.
  if (moved->getWorldArrayIndex() != index || bodies_.empty() || bodies_.back() != moved) return Rescan();
  bodies_.pop_back();
  bodies_.insert(std::lower_bound(bodies_.begin(), bodies_.end(), moved, ByWorldIndex), moved);
}

void DynamicsWorld::updateAabbs() {
  // The forced pass must box scenery too, which bodies_ leaves out, so it takes Bullet's full
  // walk.
  if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
  for (btCollisionObject* object : bodies_)
    if (object->isActive()) updateSingleAabb(object);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : bodies_) {
    btRigidBody* body = btRigidBody::upcast(object);
    // Bullet derives a kinematic body's velocity from its movement over timeStep here; sleeping
    // bodies are passed over.
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

}  // namespace engine
