// The trigger pass after each step: contacts begun and ended, delivered to both sides.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

void Deliver(const WeakRef<Collider>& self, const WeakRef<Collider>& other, bool enter) {
  if (!self || !other) return;
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody())
    if (rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
  for (GameObject* o : objects) {
    if (!o || !o->activeInHierarchy()) continue;
    for (Component* c : o->GetComponents<Component>()) {
      WeakRef<Component> alive(c);
      if (!alive || !other) continue;
      if (enter) c->OnTriggerEnter(other.Get());
      else c->OnTriggerExit(other.Get());
    }
    if (!self) return;
  }
}

}  // namespace

void PhysicsWorld::TriggerPass() {
  // Contacts between two colliders that have not moved since the last pass
  // stand; only pairs with a moved side are tested again.
  std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> now;
  for (auto& [key, pair] : contacts_) {
    auto a = byId_.find(key.first);
    auto b = byId_.find(key.second);
    if (a != byId_.end() && b != byId_.end() && !a->second->moved && !b->second->moved) now.emplace(key, pair);
  }
  auto consider = [&](ColliderProxy& t, ColliderProxy& c) {
    if (&c == &t || !t.collider->isTrigger()) return;
    if (!t.body && !c.body) return;
    if (t.body && t.body == c.body) return;
    const auto key = std::minmax(t.id, c.id);
    if (now.count(key) || !shapes::Overlap(t.volume, c.volume)) return;
    const bool tFirst = t.id < c.id;
    now.emplace(key, Pair{tFirst ? t.collider : c.collider, tFirst ? c.collider : t.collider});
  };
  LeafCollector collect;
  collect.out = &scratch_;
  for (auto& mp : colliders_) {
    ColliderProxy& m = *mp;
    if (!m.moved) continue;
    m.moved = false;  // read only above, when keeping the contacts that stand
    scratch_.clear();
    tree_.collideTV(tree_.m_root, VolumeOf(m.aabb), collect);
    const bool mTrigger = m.collider->isTrigger();
    for (ColliderProxy* c : scratch_) {
      if (mTrigger) consider(m, *c);
      else if (c->collider->isTrigger()) consider(*c, m);
    }
  }

  std::vector<Pair> exits;
  std::vector<Pair> enters;
  for (auto& [key, pair] : contacts_)
    if (!now.count(key)) exits.push_back(pair);
  for (auto& [key, pair] : now)
    if (!contacts_.count(key)) enters.push_back(pair);
  contacts_ = std::move(now);
  // Leaving first: walking from one volume straight into another ends with the new one.
  for (auto& p : exits) {
    Deliver(p.a, p.b, false);
    Deliver(p.b, p.a, false);
  }
  for (auto& p : enters) {
    Deliver(p.a, p.b, true);
    Deliver(p.b, p.a, true);
  }
}

}  // namespace engine
