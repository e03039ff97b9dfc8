// The trigger pass after each step: contacts begun and ended, delivered to both sides.

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {

void PhysicsWorld::DeliverTo(const WeakRef<Collider>& self, const WeakRef<Collider>& other, bool enter) {
  if (!self || !other) return;
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody())
    if (rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
  if (deliveryDepth_ == deliveryLists_.size()) deliveryLists_.push_back(std::make_unique<std::vector<Component*>>());
  std::vector<Component*>& components = *deliveryLists_[deliveryDepth_++];
  for (GameObject* o : objects) {
    if (!o || !o->activeInHierarchy()) continue;
    o->GetComponents(components);
    for (Component* c : components) {
      WeakRef<Component> alive(c);
      if (!alive || !other) continue;
      if (enter) c->OnTriggerEnter(other.Get());
      else c->OnTriggerExit(other.Get());
    }
    if (!self) break;
  }
  --deliveryDepth_;
}

void PhysicsWorld::Touch(ColliderProxy& cp) {
  if (cp.listed) return;
  cp.listed = true;
  touched_.push_back(&cp);
}

namespace {

// Boxes farther apart than any rounding of theirs: the shapes inside cannot touch.
bool Apart(const Bounds& a, const Bounds& b) {
  constexpr float kSlack = 1e-3f;
  const Vec3 gap = glm::max(a.min() - b.max(), b.min() - a.max());
  return gap.x > kSlack || gap.y > kSlack || gap.z > kSlack;
}

void Unlink(std::vector<ColliderProxy*>& list, const ColliderProxy* cp) {
  auto it = std::find(list.begin(), list.end(), cp);
  *it = list.back();
  list.pop_back();
}
}  // namespace

void PhysicsWorld::LeaveNeighbours(ColliderProxy& cp) {
  for (ColliderProxy* n : cp.neighbours) Unlink(n->neighbours, &cp);
  cp.neighbours.clear();
}

void PhysicsWorld::Regroup(ColliderProxy& cp) {
  cp.regroup = false;
  const std::uint64_t mark = ++searchMark_;
  cp.seenMark = mark;
  const btDbvtVolume& box = cp.fat;
  std::vector<ColliderProxy*>& list = cp.neighbours;
  for (std::size_t i = 0; i < list.size();) {
    ColliderProxy* n = list[i];
    if (Intersect(box, n->fat)) {
      n->seenMark = mark;
      ++i;
    } else {
      Unlink(n->neighbours, &cp);
      list[i] = list.back();
      list.pop_back();
    }
  }
  // A trigger meets everything; a solid collider only triggers, which still
  // ones keep in a tree of their own.
  const bool trigger = cp.trigger;
  scratch_.clear();
  LeafCollector collect;
  collect.out = &scratch_;
  if (trigger) still_.collideTV(still_.m_root, box, collect);
  stillTriggers_.collideTV(stillTriggers_.m_root, box, collect);
  moving_.collideTV(moving_.m_root, box, collect);
  // Two colliders without a body, or on the same body, never make a contact:
  // they are no neighbours. A collider's body changes only as it is attached
  // anew, which makes it look for its neighbours again.
  for (ColliderProxy* n : scratch_) {
    if (n->seenMark == mark || (!trigger && !n->trigger)) continue;
    if (cp.body ? cp.body == n->body : !n->body) continue;
    n->seenMark = mark;
    list.push_back(n);
    n->neighbours.push_back(&cp);
  }
}

void PhysicsWorld::Deliver(const Pair& pair, bool enter) {
  DeliverTo(pair.a, pair.b, enter);
  DeliverTo(pair.b, pair.a, enter);
}

void PhysicsWorld::TriggerPass() {
  // Contacts between two colliders that have not moved since the last pass
  // stand; only pairs with a moved side are tested again. Every list is kept
  // sorted by key in vectors that live on between steps, so a step allocates
  // nothing once the lists have grown to the scene.
  const auto byKey = [](const Contact& a, const Contact& b) { return a.key < b.key; };
  standing_.clear();
  if (!removedSincePass_) {
    for (const Contact& c : contacts_)
      if (!c.first->moved && !c.second->moved) standing_.push_back(c);
  } else {
    // A collider left (and may be back under a new proxy): look them up.
    for (const Contact& c : contacts_) {
      auto a = byId_.find(c.key.first);
      auto b = byId_.find(c.key.second);
      if (a == byId_.end() || b == byId_.end() || a->second->moved || b->second->moved) continue;
      standing_.push_back(c);
      standing_.back().first = a->second;
      standing_.back().second = b->second;
    }
    removedSincePass_ = false;
  }
  found_.clear();
  auto consider = [&](ColliderProxy& t, ColliderProxy& c) {
    if (&c == &t || !t.trigger) return;
    if (!t.body && !c.body) return;
    if (t.body && t.body == c.body) return;
    // One side moved, so the pair is not among the standing ones.
    const auto key = std::minmax(t.id, c.id);
    if (!shapes::Overlap(t.volume, c.volume)) return;
    const bool tFirst = t.id < c.id;
    found_.push_back(Contact{key, Pair{tFirst ? t.collider : c.collider, tFirst ? c.collider : t.collider},
                             tFirst ? &t : &c, tFirst ? &c : &t});
  };
  // Only the colliders whose leaf box changed search the trees; a moved one
  // then tests the neighbours its own box reaches, as a search with that box
  // would have found them.
  for (ColliderProxy* m : touched_)
    if (m->regroup) Regroup(*m);
  for (ColliderProxy* mp : touched_) {
    ColliderProxy& m = *mp;
    m.listed = false;
    if (!m.moved) continue;
    m.moved = false;  // read only above, when keeping the contacts that stand
    const btDbvtVolume box = VolumeOf(m.aabb);
    for (ColliderProxy* c : m.neighbours) {
      if (Apart(c->aabb, m.aabb) || !Intersect(c->fat, box)) continue;
      if (m.trigger) consider(m, *c);
      else if (c->trigger) consider(*c, m);
    }
  }
  touched_.clear();
  // A pair found from both of its moved sides is one contact.
  std::sort(found_.begin(), found_.end(), byKey);  // equal keys are one and the same pair
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Contact& a, const Contact& b) { return a.key == b.key; }),
               found_.end());
  next_.clear();
  std::merge(standing_.begin(), standing_.end(), found_.begin(), found_.end(), std::back_inserter(next_), byKey);

  // Callbacks may reach the physics again; the lists they could touch are
  // taken out of the members while they run.
  std::vector<Pair> exits = std::move(exits_);
  std::vector<Pair> enters = std::move(enters_);
  exits.clear();
  enters.clear();
  for (auto old = contacts_.begin(), now = next_.begin(); old != contacts_.end() || now != next_.end();) {
    if (now == next_.end() || (old != contacts_.end() && old->key < now->key)) {
      exits.push_back((old++)->pair);
    } else if (old == contacts_.end() || now->key < old->key) {
      enters.push_back((now++)->pair);
    } else {
      ++old;
      ++now;
    }
  }
  contacts_.swap(next_);
  // Leaving first: walking from one volume straight into another ends with the new one.
  for (auto& p : exits) Deliver(p, false);
  for (auto& p : enters) Deliver(p, true);
  exits_ = std::move(exits);
  enters_ = std::move(enters);
}

}  // namespace engine
