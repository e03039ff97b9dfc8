#include "engine/physics/scenery_broadphase.h"

namespace engine {

namespace {

// Adds a pair for each body leaf the search meets, as Bullet's own search
// does for each leaf of its trees (the pair cache drops those the filters
// rule out, and orders each pair's two sides itself).
struct BodyPairs : btDbvt::ICollide {
  btDbvtBroadphase* broadphase = nullptr;
  btDbvtProxy* proxy = nullptr;
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other == proxy) return;
    broadphase->m_paircache->addOverlappingPair(other, proxy);
    ++broadphase->m_newpairs;
  }
};

}  // namespace

SceneryBroadphase::SceneryBroadphase() {
  // Bullet rebalances its fixed tree after leaves come to rest in it with a
  // share of passes that grows with the tree (1 %, plus one); scenery no longer
  // searches that tree, and one pass a step keeps up with what comes to rest.
  m_fupdates = 0;
  // A leaf that leaves its box in the tree of moving leaves (a door swinging,
  // a drawer sliding) goes back in from two levels above where it was, not
  // from the root: it moved a little, and the walk down from the root of a
  // tree of every moving leaf costs more the larger the house.
  m_sets[DYNAMIC_SET].m_lkhd = 2;
  tree_.m_lkhd = 2;  // the same for the bodies' boxes here
}

void SceneryBroadphase::PairWithBodies(btDbvtProxy* proxy, const btDbvtVolume& volume) {
  if (!tree_.m_root) return;
  BodyPairs pairs;
  pairs.broadphase = this;
  pairs.proxy = proxy;
  tree_.collideTV(tree_.m_root, volume, pairs);
}

void SceneryBroadphase::Mirror(const Body& body) {
  if (NotEqual(body.node->volume, body.proxy->leaf->volume)) {
    btDbvtVolume volume = body.proxy->leaf->volume;
    tree_.update(body.node, volume);
  }
}

void SceneryBroadphase::MirrorIfBody(const btBroadphaseProxy* proxy) {
  auto it = places_.find(proxy);
  if (it != places_.end()) Mirror(bodies_[it->second]);
}

btBroadphaseProxy* SceneryBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  const bool onlyBodies = (collisionFilterMask & btBroadphaseProxy::StaticFilter) == 0;
  // Bullet's own search is left out for scenery (a deferred search it would
  // make in `collide` instead, were the flag left on), and made here.
  m_deferedcollide = onlyBodies;
  auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
      aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
  m_deferedcollide = false;
  if (onlyBodies) PairWithBodies(proxy, proxy->leaf->volume);
  if (PairsWithScenery(proxy)) {
    places_.emplace(proxy, bodies_.size());
    bodies_.push_back(Body{proxy, tree_.insert(proxy->leaf->volume, proxy)});
  }
  return proxy;
}

void SceneryBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  auto it = places_.find(absproxy);
  if (it != places_.end()) {
    const std::size_t place = it->second;
    tree_.remove(bodies_[place].node);
    places_.erase(it);
    if (place + 1 != bodies_.size()) {
      bodies_[place] = bodies_.back();
      places_[bodies_[place].proxy] = place;
    }
    bodies_.pop_back();
  }
  btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
}

void SceneryBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (!PairsOnlyWithBodies(proxy)) {
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    MirrorIfBody(proxy);
    return;
  }
  // Bullet searches when the leaf comes over from the fixed tree or its box
  // is made anew, and counts the latter as an update done.
  const bool fromFixed = proxy->stage == STAGECOUNT;
  const unsigned updatesDone = m_updates_done;
  m_deferedcollide = true;
  btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
  m_deferedcollide = false;
  if (fromFixed || m_updates_done != updatesDone) PairWithBodies(proxy, proxy->leaf->volume);
  MirrorIfBody(proxy);
}

void SceneryBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  // Leaves that stood still went over to the fixed tree with their tight box.
  for (const Body& body : bodies_) Mirror(body);
}

}  // namespace engine
