/*
 * Mirrors the game's colliders, rigid bodies and hinges into a Bullet world and three bounding-box
 * trees, and advances them in fixed steps. Adding, removing or changing a component leaves most of
 * the work to the next Sync, which handles colliders, then bodies, then joints, since an earlier
 * stage can mark a later one out of date. Tick turns frame time into steps; Step syncs, sets
 * motors, simulates, writes poses back to the transforms, syncs again and delivers trigger
 * contacts. Stamps on transforms separate moves made by code from those written back by the
 * simulation. colliders_ and slots_ share one index and must change together.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

namespace {

// Kept in shapeSize so that UpdateCollider can tell a resize, which needs a new Bullet shape, from
// a plain move.
Vec3 ShapeSize(const shapes::Volume& v) {
  return v.isSphere ? Vec3(v.sphere.radius, 0, 0) : v.box.halfExtents;
}

std::unique_ptr<btCollisionShape> MakeShape(const shapes::Volume& v) {
  // The floor keeps a collider scaled to nothing from giving Bullet a zero-sized shape: half
  // extents (0.5, 0, 0.5) become (0.5, 0.0001, 0.5).
  if (v.isSphere) return std::make_unique<btSphereShape>(std::max(v.sphere.radius, 1e-4f));
  return std::make_unique<btBoxShape>(ToBt(glm::max(v.box.halfExtents, Vec3(1e-4f))));
}

Vec3 CenterOf(const shapes::Volume& v) { return v.isSphere ? v.sphere.center : v.box.center; }
// A sphere has no turn of its own; it is placed unturned.
Quat RotationOf(const shapes::Volume& v) { return v.isSphere ? Quat(1, 0, 0, 0) : v.box.rotation; }

btTransform PoseOf(const shapes::Volume& v) { return btTransform(ToBt(RotationOf(v)), ToBt(CenterOf(v))); }

// Weighs the parts of a body for its centre of mass. 4.18879 is 4/3 pi, and 8 comes from half
// extents: a box with halves of 0.5 has volume 1, a sphere of radius 0.5 about 0.52.
float VolumeAmount(const shapes::Volume& v) {
  if (v.isSphere) return 4.18879f * v.sphere.radius * v.sphere.radius * v.sphere.radius;
  return 8.0f * v.box.halfExtents.x * v.box.halfExtents.y * v.box.halfExtents.z;
}

template <class P>
void SwapRemove(std::vector<std::unique_ptr<P>>& list, P* p) {
  // Removes in constant time by moving the last element into the gap and correcting its slot.
  // pop_back destroys p, so callers must be done with it; the order of the list is not kept.
  const std::size_t slot = p->slot;
  if (slot != list.size() - 1) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
// q and -q are the same rotation, hence the absolute value of the dot product.
bool Near(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

namespace {

// Bullet's default pools hold 4096 contact manifolds and 4096 collision
// algorithms, a few megabytes made and walked at every world's start; a scene
// here has a few dozen touching pairs at most. Past the pools Bullet takes
// each one from the heap, so a larger scene only allocates more.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<SceneryBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  world_->setGravity(ToBt(gravity));
  // Static scenery is re-boxed only when code moves it (UpdateCollider), not every step.
  world_->setForceUpdateAllAabbs(false);
  Run::Current().AddPhaseHook(hook_order::kPhysicsStep, [this] { Tick(); });
}

PhysicsWorld::~PhysicsWorld() {
  // Joints go first because a constraint refers to the bodies it links. The back pointers are
  // cleared further down so that components outliving this world do not keep dangling proxies.
  for (auto& jp : joints_) DropJoint(*jp);
  for (auto& bp : bodies_)
    if (bp->inWorld) world_->removeRigidBody(bp->body.get());
  for (auto& cp : colliders_) {
    if (cp->object) world_->removeCollisionObject(cp->object.get());
    cp->collider->proxy_ = nullptr;
  }
  for (auto& bp : bodies_) bp->rb->proxy_ = nullptr;
  for (auto& jp : joints_) jp->joint->proxy_ = nullptr;
  still_.clear();
  stillTriggers_.clear();
  moving_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return Run::Current().State<PhysicsWorld>(); }

// Registration ---------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->proxy_) return;
  auto cp = std::make_unique<ColliderProxy>();
  cp->collider = c;
  // The id stays with the collider when its proxy goes, so a collider removed and added again
  // between two passes is matched to its old contacts in TriggerPass.
  if (c->contactId_ == 0) c->contactId_ = nextId_++;
  cp->id = c->contactId_;
  cp->slot = colliders_.size();
  const std::uint32_t tag = watch_.Watch(c->transform());
  if (firstByTag_.size() <= tag) firstByTag_.resize(tag + 1, kNoSlot);
  // Colliders on the same transform share a tag and form a linked list through next, with its head
  // in firstByTag_. The new slot becomes the head, and one moved transform then reaches all of
  // them.
  slots_.push_back(ColliderSlot{c->transform(), 0, kNotMoving, tag, firstByTag_[tag]});
  firstByTag_[tag] = static_cast<std::uint32_t>(cp->slot);
  // One bit per slot, 64 to a word: the 65th collider finds 1 * 64 < 65 and adds a second word.
  if (pending_.size() * 64 < slots_.size()) pending_.push_back(0);
  Pend(cp->slot);  // its stamp 0 asks for the first update
  cp->volume = c->WorldVolume();
  cp->aabb = shapes::BoundsOf(cp->volume);
  cp->neighbours.reserve(8);  // grown here, not in the steps that find the first few
  cp->trigger = c->isTrigger();
  cp->tree = cp->trigger ? &stillTriggers_ : &still_;
  cp->fat = VolumeOf(cp->aabb);
  cp->leaf = cp->tree->insert(cp->fat, cp.get());
  ++insertsSinceOptimize_;
  c->proxy_ = cp.get();
  byId_[cp->id] = cp.get();
  Touch(*cp);
  colliders_.push_back(std::move(cp));
  structureChanged_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderProxy* cp = c->proxy_;
  if (!cp) return;
  Detach(*cp);
  LeaveNeighbours(*cp);
  // touched_ holds raw pointers, so the proxy must leave it before it is destroyed.
  if (cp->listed) touched_.erase(std::find(touched_.begin(), touched_.end(), cp));
  cp->tree->remove(cp->leaf);
  // A body's compound may still point at this shape until Sync rebuilds it, so the shape is parked
  // in retired_ instead of being freed here.
  if (cp->shape) retired_.push_back(std::move(cp->shape));
  c->proxy_ = nullptr;
  byId_.erase(cp->id);
  // Must run while the slot still holds this collider's own tag and next link; both are
  // overwritten below.
  LeaveChain(cp->slot);
  watch_.Release(slots_[cp->slot].tag);
  // The last slot's collider takes this one's place, with its pending bit and
  // its place in its transform's chain.
  const std::size_t last = slots_.size() - 1;
  const bool lastPending = Pending(last);
  Unpend(last);
  if (cp->slot != last) {
    if (lastPending) Pend(cp->slot);
    else Unpend(cp->slot);
    // Finds the link that names the last slot, be it the head or another slot's next, and points
    // it at the new index. Removing slot 2 of 5 turns the link to 4 into a link to 2.
    for (std::uint32_t* at = &firstByTag_[slots_[last].tag]; *at != kNoSlot; at = &slots_[*at].next)
      if (*at == last) {
        *at = static_cast<std::uint32_t>(cp->slot);
        break;
      }
  }
  slots_[cp->slot] = slots_.back();
  slots_.pop_back();
  // Makes the same move in colliders_ as was just made in slots_. It destroys cp, so it comes
  // after the last use of cp->slot.
  SwapRemove(colliders_, cp);
  removedSincePass_ = true;
  structureChanged_ = true;
}

void PhysicsWorld::LeaveChain(std::size_t slot) {
  // Walks by the address of each link rather than by slot, so unlinking the head needs no case of
  // its own.
  for (std::uint32_t* at = &firstByTag_[slots_[slot].tag]; *at != kNoSlot; at = &slots_[*at].next)
    if (*at == slot) {
      *at = slots_[slot].next;
      return;
    }
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  if (ColliderProxy* cp = c->proxy_) {
    Force(cp->slot);
    cp->forceReattach = true;
    structureChanged_ = true;
  }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->proxy_) return;
  auto bp = std::make_unique<BodyProxy>();
  bp->rb = rb;
  bp->transform = rb->transform();
  bp->slot = bodies_.size();
  bp->motion = std::make_unique<btDefaultMotionState>();
  bp->compound = std::make_unique<btCompoundShape>();
  // Bullet wants a shape at construction, before the body's colliders are known. The body enters
  // the world later, in RebuildBody.
  bp->placeholder = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), bp->motion.get(), bp->placeholder.get());
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  info.m_angularDamping = 0.05f;
  bp->body = std::make_unique<btRigidBody>(info);
  bp->body->setUserPointer(bp.get());
  // Velocities that RemoveBody saved come back here, so a body taken out and added again keeps its
  // motion.
  bp->body->setLinearVelocity(ToBt(rb->pendingVelocity_));
  bp->body->setAngularVelocity(ToBt(rb->pendingAngular_));
  rb->proxy_ = bp.get();
  bodies_.push_back(std::move(bp));
  // The new body may be the nearest one above colliders that had another body or none, and their
  // chain of ancestors has not changed to show it.
  reattachAll_ = true;
  structureChanged_ = true;
  // A joint whose body was not there yet got no hinge; this makes it try again.
  for (auto& jp : joints_) jp->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyProxy* bp = rb->proxy_;
  if (!bp) return;
  // The constraint refers to the btRigidBody destroyed below, so it has to go first. DropJoint
  // leaves the joint dirty for another try.
  for (auto& jp : joints_)
    if (jp->a == bp || jp->b == bp) DropJoint(*jp);
  // Searches all colliders, not bp->parts, because a trigger records its body without being one of
  // the parts.
  for (auto& cp : colliders_)
    if (cp->body == bp) {
      cp->body = nullptr;
      cp->solid = false;
      cp->forceReattach = true;
      Force(cp->slot);
    }
  if (bp->inWorld) world_->removeRigidBody(bp->body.get());
  // Read before SwapRemove frees the body.
  rb->pendingVelocity_ = FromBt(bp->body->getLinearVelocity());
  rb->pendingAngular_ = FromBt(bp->body->getAngularVelocity());
  rb->proxy_ = nullptr;
  SwapRemove(bodies_, bp);
  reattachAll_ = true;
  structureChanged_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
  if (BodyProxy* bp = rb->proxy_) {
    bp->dirty = true;
    structureChanged_ = true;
  }
}

void PhysicsWorld::AddJoint(HingeJoint* j) {
  if (j->proxy_) return;
  auto jp = std::make_unique<JointProxy>();
  jp->joint = j;
  jp->slot = joints_.size();
  j->proxy_ = jp.get();
  joints_.push_back(std::move(jp));
  structureChanged_ = true;
}

void PhysicsWorld::RemoveJoint(HingeJoint* j) {
  JointProxy* jp = j->proxy_;
  if (!jp) return;
  DropJoint(*jp);
  j->proxy_ = nullptr;
  SwapRemove(joints_, jp);
}

void PhysicsWorld::JointChanged(HingeJoint* j, bool rebuild) {
  if (JointProxy* jp = j->proxy_) {
    if (rebuild) {
      jp->dirty = true;
      // Forgetting the reference makes RebuildJoint take the bodies' present poses as the new rest
      // position. Motor and limit changes need no rebuild, as ApplyMotors hands them over at every
      // step.
      jp->haveReference = false;
      structureChanged_ = true;
    }
    // A sleeping body would not respond to the new settings.
    if (jp->a) jp->a->body->activate(true);
  }
}

// Mirroring transforms ---------------------------------------------------------

BodyProxy* PhysicsWorld::FindBody(const Collider* c) const {
  // The nearest registered body wins, starting at the collider's own object; a Rigidbody without a
  // proxy is passed over and the search goes on upwards.
  for (Transform* t = c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
        if (rb->proxy_) return rb->proxy_;
  return nullptr;
}

void PhysicsWorld::Detach(ColliderProxy& cp) {
  if (cp.object) {
    world_->removeCollisionObject(cp.object.get());
    cp.object.reset();
  }
  if (cp.body) {
    auto& parts = cp.body->parts;
    parts.erase(std::remove(parts.begin(), parts.end(), &cp), parts.end());
    // The compound still contains this part until the next RebuildBody.
    cp.body->dirty = true;
    cp.body = nullptr;
  }
  cp.solid = false;
}

// A solid collider becomes a part of its body's compound or, without a body, a static Bullet
// object. A trigger gets no Bullet object: it just records its body, which the trigger pass uses
// to rule out pairs on the same body.
void PhysicsWorld::Attach(ColliderProxy& cp, BodyProxy* body, bool solid, bool shapeDirty) {
  Detach(cp);
  if (shapeDirty || !cp.shape) {
    if (cp.shape) retired_.push_back(std::move(cp.shape));
    cp.shape = MakeShape(cp.volume);
    cp.shapeSize = ShapeSize(cp.volume);
  }
  cp.body = body;
  cp.solid = solid;
  if (body) {
    if (solid) body->parts.push_back(&cp);
    body->dirty = true;
  } else if (solid) {
    cp.object = std::make_unique<btCollisionObject>();
    cp.object->setCollisionShape(cp.shape.get());
    cp.object->setWorldTransform(PoseOf(cp.volume));
    cp.object->setFriction(0.6f);
    cp.object->setUserPointer(&cp);
    // Out of Bullet's per-step bounds pass: static scenery never moves by itself.
    cp.object->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(cp.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
}

void PhysicsWorld::UpdateCollider(ColliderProxy& cp) {
  Collider* c = cp.collider;
  cp.volume = c->WorldVolume();
  cp.aabb = shapes::BoundsOf(cp.volume);
  btDbvtVolume box = VolumeOf(cp.aabb);
  if (!cp.inMoving) {
    // The first move takes a collider out of the still trees. From then on its leaf is larger than
    // its box by kLeafMargin, and moves that stay inside the leaf leave the tree alone.
    MoveToTree(cp, true);
  } else if (!cp.leaf->volume.Contain(box)) {
    box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
    cp.fat = box;
    moving_.update(cp.leaf, box);  // re-inserted from the root
    cp.regroup = true;
  }
  slots_[cp.slot].lastMove = stepCount;
  const bool shapeDirty = !Near(ShapeSize(cp.volume), cp.shapeSize);
  // Looking the body up costs a cast per component per ancestor; only redo it
  // when the chain of ancestors changed.
  std::uint64_t chain = 1469598103934665603ull;
  // Mixes the address of each ancestor into a hash, so putting the collider under another parent
  // changes it. A body added to or removed from the same ancestors does not, which is what
  // forceReattach is for.
  for (Transform* t = c->transform(); t; t = t->parent())
    chain = (chain ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
  BodyProxy* body = cp.body;
  if (cp.forceReattach || chain != cp.chainHash) {
    body = FindBody(c);
    cp.chainHash = chain;
  }
  cp.moved = true;
  Touch(cp);
  cp.trigger = c->isTrigger();
  const bool solid = !cp.trigger;
  if (cp.forceReattach || shapeDirty || body != cp.body || solid != cp.solid || (!body && solid && !cp.object)) {
    Attach(cp, body, solid, shapeDirty);
    cp.forceReattach = false;
    cp.regroup = true;  // it may have turned trigger or solid
  } else if (cp.object) {
    // The world does not refresh static bounds by itself, so without updateSingleAabb the object
    // would collide at its old place.
    cp.object->setWorldTransform(PoseOf(cp.volume));
    world_->updateSingleAabb(cp.object.get());
  } else if (cp.body && cp.solid) {
    // Moved against its own body (code turned a child part): rebuild the compound.
    Transform* bt = cp.body->rb->transform();
    // Compares poses relative to the body, so moving both together costs no rebuild: body at x = 1
    // and part at x = 2, then 5 and 6, still gives 1.
    const Quat inv = glm::conjugate(bt->rotation());
    if (!Near(inv * (CenterOf(cp.volume) - bt->position()), cp.posInBody) ||
        !Near(inv * RotationOf(cp.volume), cp.rotInBody))
      cp.body->dirty = true;
  }
  slots_[cp.slot].stamp = c->transform()->changeStamp();
}

void PhysicsWorld::MoveToTree(ColliderProxy& cp, bool moving) {
  if (cp.inMoving == moving) return;
  cp.tree->remove(cp.leaf);
  btDbvtVolume box = VolumeOf(cp.aabb);
  if (moving) {
    box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
    cp.tree = &moving_;
  } else {
    // Still leaves get the exact box; the margin is for moving ones alone.
    cp.tree = cp.trigger ? &stillTriggers_ : &still_;
    slots_[cp.slot].lastMove = kNotMoving;
    ++insertsSinceOptimize_;
  }
  cp.fat = box;
  cp.leaf = cp.tree->insert(box, &cp);
  cp.inMoving = moving;
  // Neighbours are judged by the fat box, which has just changed.
  cp.regroup = true;
  Touch(cp);
}

// Colliders that have stood still for a while leave the tree of moving ones
// (a door stays shut, a pillow at rest), a few a step.
void PhysicsWorld::SettleStillColliders() {
  if (!moving_.m_root) return;
  int settled = 0;
  for (std::size_t i = 0; i < slots_.size() && settled < 8; ++i) {
    // The cursor lives on between steps, so colliders late in the list get their turn despite the
    // limit of 8. The modulo also brings it back into range after removals.
    settleCursor_ = (settleCursor_ + 1) % slots_.size();
    if (stepCount - slots_[settleCursor_].lastMove > kStillSteps) {
      MoveToTree(*colliders_[settleCursor_], false);
      ++settled;
    }
  }
}

void PhysicsWorld::RebuildBody(BodyProxy& bp) {
  Rigidbody* rb = bp.rb;
  btRigidBody* body = bp.body.get();
  // Out of the world while shape, mass and flags change: addRigidBody picks the collision filter
  // from the flags at the moment of adding.
  if (bp.inWorld) world_->removeRigidBody(body);
  Transform* t = rb->transform();
  const Vec3 p = t->position();
  const Quat q = t->rotation();
  const Quat inv = glm::conjugate(q);

  float total = 0;
  Vec3 weighted{0, 0, 0};
  for (ColliderProxy* cp : bp.parts) {
    cp->posInBody = inv * (CenterOf(cp->volume) - p);
    cp->rotInBody = inv * RotationOf(cp->volume);
    // The floor lets a flat part of zero volume still count, so a body made of such parts keeps
    // its centre of mass among them.
    const float v = std::max(VolumeAmount(cp->volume), 1e-9f);
    total += v;
    weighted += cp->posInBody * v;
  }
  // Mean of the part centres weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give x = 3.
  // Parts are then shifted by -com because Bullet takes a body's origin as its centre of mass.
  bp.com = total > 0 ? weighted / total : Vec3(0, 0, 0);
  bp.compound = std::make_unique<btCompoundShape>();
  for (ColliderProxy* cp : bp.parts)
    bp.compound->addChildShape(btTransform(ToBt(cp->rotInBody), ToBt(cp->posInBody - bp.com)), cp->shape.get());
  bp.empty = bp.parts.empty();
  body->setCollisionShape(bp.empty ? static_cast<btCollisionShape*>(bp.placeholder.get()) : bp.compound.get());

  const bool kinematic = rb->isKinematic();
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  if (kinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(1, 1, 1);
    if (!bp.empty) bp.compound->calculateLocalInertia(rb->mass(), inertia);
    else inertia *= rb->mass() * 0.01f;
    body->setMassProps(rb->mass(), inertia);
    // Forced, because plain setActivationState does not leave DISABLE_DEACTIVATION, the state of a
    // body that was kinematic until now.
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->setAngularFactor(rb->freezeRotation() ? 0.0f : 1.0f);
  body->updateInertiaTensor();

  // Bullet's pose sits at the centre of mass, not at the transform: p = (0, 1, 0) with com = (0,
  // 0.5, 0) and no turn gives (0, 1.5, 0). WriteBack subtracts the same offset.
  const btTransform pose(ToBt(q), ToBt(p + q * bp.com));
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  bp.motion->setWorldTransform(pose);

  // A mask of 0 keeps the placeholder sphere from touching anything, while the body still moves.
  if (bp.empty) world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, 0);
  else world_->addRigidBody(body);
  // addRigidBody applies the world's gravity; a body without gravity takes none.
  if (rb->useGravity()) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity));
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  bp.inWorld = true;
  bp.dirty = false;
  bp.stamp = t->changeStamp();
  for (auto& jp : joints_)
    if (jp->a == &bp || jp->b == &bp || !jp->hinge) jp->dirty = true;
}

void PhysicsWorld::Teleport(BodyProxy& bp) {
  Transform* t = bp.rb->transform();
  const Quat q = t->rotation();
  const btTransform pose(ToBt(q), ToBt(t->position() + q * bp.com));
  bp.motion->setWorldTransform(pose);
  if (!bp.rb->isKinematic()) {
    // Kinematic bodies read the motion state at the next step and sweep there.
    bp.body->setWorldTransform(pose);
    bp.body->setInterpolationWorldTransform(pose);
    bp.body->activate(true);
  }
  // Refreshes the broadphase box at once rather than at the next step.
  if (bp.inWorld) world_->updateSingleAabb(bp.body.get());
  bp.stamp = t->changeStamp();
}

void PhysicsWorld::Sync() {
  // Cheap way out when no component was flagged and no transform has changed since the last Sync,
  // so queries can call this freely.
  if (!structureChanged_ && Transform::LatestChangeStamp() == syncedStamp_) return;
  if (reattachAll_) {
    for (auto& cp : colliders_) cp->forceReattach = true;
    for (std::size_t i = 0; i < slots_.size(); ++i) Force(i);
    reattachAll_ = false;
  }
  watch_.TakeMoved([this](std::uint32_t tag) {
    for (std::uint32_t slot = firstByTag_[tag]; slot != kNoSlot; slot = slots_[slot].next) Pend(slot);
  });
  for (std::size_t word = 0; word < pending_.size(); ++word)
    while (pending_[word]) {
      // Takes the lowest set bit, and the next line clears it: bit 3 of word 1 is slot 67. The
      // stamp test then drops slots whose transform is as last seen.
      const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(pending_[word]));
      pending_[word] &= pending_[word] - 1;
      if (slots_[i].stamp != slots_[i].transform->changeStamp()) UpdateCollider(*colliders_[i]);
    }
  for (auto& bp : bodies_) {
    if (bp->dirty) RebuildBody(*bp);
    else if (bp->stamp != bp->transform->changeStamp()) Teleport(*bp);
  }
  for (auto& jp : joints_)
    if (jp->dirty) RebuildJoint(*jp);
  retired_.clear();
  // A scene just built, or half of the still trees' leaves come to rest in them
  // since they were last balanced (a few a step, each inserted from the root):
  // balance them anew. In between, a pass of rebalancing for each leaf.
  insertsSinceBalance_ += insertsSinceOptimize_;
  if (insertsSinceBalance_ > 64 && insertsSinceBalance_ * 2 > still_.m_leaves + stillTriggers_.m_leaves) {
    still_.optimizeTopDown();
    stillTriggers_.optimizeTopDown();
    insertsSinceBalance_ = 0;
  } else if (insertsSinceOptimize_ > 0) {
    still_.optimizeIncremental(insertsSinceOptimize_);
    stillTriggers_.optimizeIncremental(insertsSinceOptimize_);
  }
  insertsSinceOptimize_ = 0;
  structureChanged_ = false;
  syncedStamp_ = Transform::LatestChangeStamp();
}

// Stepping ---------------------------------------------------------------------

void PhysicsWorld::Tick() {
  accumulator_ += static_cast<double>(Time::deltaTime());
  constexpr double step = Time::fixedDeltaTime;
  int steps = 0;
  while (accumulator_ >= step - 1e-7) {
    if (steps == Physics::kMaxStepsPerFrame) {
      accumulator_ = 0;  // drop what a very long frame left over
      break;
    }
    accumulator_ -= step;
    Step();
    ++steps;
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& bp : bodies_) {
    if (bp->rb->isKinematic() || !bp->body->isActive()) continue;
    const btTransform& pose = bp->body->getWorldTransform();
    const Quat q = FromBt(pose.getRotation());
    Transform* t = bp->rb->transform();
    t->setRotation(q);
    t->setPosition(FromBt(pose.getOrigin()) - q * bp->com);
    bp->stamp = t->changeStamp();
  }
}

void PhysicsWorld::Step() {
  Sync();
  ApplyMotors();
  world_->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
  WriteBack();
  ++stepCount;
  Sync();
  TriggerPass();
  SettleStillColliders();
}

void PhysicsWorld::SetGravity(const Vec3& value) {
  gravity = value;
  world_->setGravity(ToBt(value));
  for (auto& bp : bodies_) bp->dirty = true;  // gravity is applied per body
  structureChanged_ = true;
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody* rb) const {
  return rb->proxy_ ? rb->proxy_->body.get() : nullptr;
}

}  // namespace engine
