#pragma once
// Conversions between our math types and Bullet's, and the tree-query
// collector. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/bounds.h"

namespace engine {

struct ColliderProxy;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btDbvtVolume VolumeOf(const Bounds& b) { return btDbvtVolume::FromMM(ToBt(b.min()), ToBt(b.max())); }

/// Gathers the colliders of the tree leaves a query touches.
struct LeafCollector : btDbvt::ICollide {
  std::vector<ColliderProxy*>* out = nullptr;
  void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<ColliderProxy*>(leaf->data)); }
};

}  // namespace engine
