// Ray casts and sphere overlaps against the collider tree.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

/// Distance along the ray at which it enters the box, or -1 when it misses it
/// within `reach`.
float EnterBox(const btDbvtVolume& v, const Vec3& origin, const Vec3& inv, float reach) {
  const btVector3& lo = v.Mins();
  const btVector3& hi = v.Maxs();
  float t0 = 0;
  float t1 = reach;
  for (int i = 0; i < 3; ++i) {
    float a = (lo[i] - origin[i]) * inv[i];
    float b = (hi[i] - origin[i]) * inv[i];
    if (a > b) std::swap(a, b);
    // NaN from 0 * inf (a ray along the face's plane) keeps the previous bound.
    if (a > t0) t0 = a;
    if (b < t1) t1 = b;
    if (t0 > t1) return -1;
  }
  return t0;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t mask,
                           bool hitTriggers, std::vector<RaycastHit>* all, RaycastHit* nearest) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
  Sync();
  if (!still_.m_root && !stillTriggers_.m_root && !moving_.m_root) return false;
  const Vec3 dir = direction / len;
  const Vec3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
  const float reach = std::min(maxDistance, 1e6f);
  bool any = false;
  RaycastHit best;
  std::uint64_t bestId = 0;
  float bound = reach;  // nothing farther than the nearest hit so far can win
  // Front to back through the tree: the nearer child is looked at first and a
  // subtree that starts beyond the best hit is skipped.
  struct Item {
    const btDbvtNode* node;
    float t;
  };
  static thread_local std::vector<Item> stack;
  stack.clear();
  ForEachTree([&](const btDbvt& tree) {
    if (!tree.m_root) return;
    if (float t = EnterBox(tree.m_root->volume, origin, inv, reach); t >= 0) stack.push_back({tree.m_root, t});
  });
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    if (!all && item.t > bound) continue;
    if (item.node->isleaf()) {
      auto* cp = static_cast<ColliderProxy*>(item.node->data);
      Collider* c = cp->collider;
      if (!((mask >> c->gameObject()->layer()) & 1u)) continue;
      if (!hitTriggers && c->isTrigger()) continue;
      auto hit = shapes::Raycast(cp->volume, origin, dir, reach);
      if (!hit) continue;
      RaycastHit h;
      h.point = hit->point;
      h.normal = hit->normal;
      h.distance = hit->distance;
      h.collider = c;
      if (all) all->push_back(h);
      if (!any || h.distance < best.distance || (h.distance == best.distance && cp->id < bestId)) {
        best = h;
        bestId = cp->id;
        bound = h.distance;
        any = true;
      }
      continue;
    }
    const btDbvtNode* a = item.node->childs[0];
    const btDbvtNode* b = item.node->childs[1];
    float ta = EnterBox(a->volume, origin, inv, reach);
    float tb = EnterBox(b->volume, origin, inv, reach);
    if (ta >= 0 && tb >= 0 && ta < tb) {
      std::swap(a, b);
      std::swap(ta, tb);
    }
    if (ta >= 0) stack.push_back({a, ta});  // the farther one goes in first
    if (tb >= 0) stack.push_back({b, tb});
  }
  if (all) {
    // Nearest first, ties in the order found: an insertion sort, as the hits are
    // few and std::stable_sort takes a heap buffer at every call.
    for (auto it = all->begin(); it != all->end(); ++it)
      std::rotate(std::upper_bound(all->begin(), it, *it, [](auto& x, auto& y) { return x.distance < y.distance; }),
                  it, it + 1);
  }
  if (any && nearest) *nearest = best;
  return any;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t mask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0)) return;
  Sync();
  std::vector<ColliderProxy*>& found = scratch_;
  found.clear();
  LeafCollector collect;
  collect.out = &found;
  const btDbvtVolume sphereBox = btDbvtVolume::FromCR(ToBt(center), radius);
  ForEachTree([&](const btDbvt& tree) { tree.collideTV(tree.m_root, sphereBox, collect); });
  for (ColliderProxy* cp : found) {
    Collider* c = cp->collider;
    if (!((mask >> c->gameObject()->layer()) & 1u)) continue;
    if (!hitTriggers && c->isTrigger()) continue;
    if (shapes::OverlapsSphere(cp->volume, center, radius)) out.push_back(c);
  }
}

}  // namespace engine
