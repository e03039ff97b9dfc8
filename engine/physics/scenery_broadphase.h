#pragma once
// Bullet's two-tree broadphase with one change in where pairs are looked for.
// Internal to engine/physics.
//
// Scenery (static objects and kinematic bodies) leaves the static group out of
// its mask: it pairs only with moving bodies. When code moves a drawer or a
// door swings, Bullet would search both of its trees, which hold every object
// of the scene, only to drop what it finds there but the few bodies. Here a
// proxy whose mask leaves the static group out searches a small tree of its
// own instead, holding just the proxies it can pair with (the bodies), each
// with the same box as its leaf in Bullet's trees; the pairs made are the ones
// the full search would have kept. Everything else (the trees, the moves
// between them, the pair cache) is Bullet's own.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneryBroadphase : public btDbvtBroadphase {
 public:
  SceneryBroadphase();
  SceneryBroadphase(const SceneryBroadphase&) = delete;
  SceneryBroadphase& operator=(const SceneryBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

 private:
  struct Body {
    btDbvtProxy* proxy;
    btDbvtNode* node;  // in tree_
  };
  // Only proxies outside the static group can pair with scenery.
  static bool PairsWithScenery(const btBroadphaseProxy* p) {
    return (p->m_collisionFilterGroup & ~btBroadphaseProxy::StaticFilter) != 0;
  }
  // A mask without the static group finds its pairs among those alone.
  static bool PairsOnlyWithBodies(const btBroadphaseProxy* p) {
    return (p->m_collisionFilterMask & btBroadphaseProxy::StaticFilter) == 0;
  }
  void PairWithBodies(btDbvtProxy* proxy, const btDbvtVolume& volume);
  void Mirror(const Body& body);
  void MirrorIfBody(const btBroadphaseProxy* proxy);

  btDbvt tree_;  // one leaf per body proxy, its box that of the proxy's leaf
  // In the order they came (so the tree is rebuilt alike in every run), with
  // their places by proxy.
  std::vector<Body> bodies_;
  std::unordered_map<const btBroadphaseProxy*, std::size_t> places_;
};

}  // namespace engine
