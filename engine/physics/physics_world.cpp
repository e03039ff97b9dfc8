#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

btDbvtVolume VolumeOf(const Bounds& b) { return btDbvtVolume::FromMM(ToBt(b.min()), ToBt(b.max())); }

Vec3 ShapeSize(const shapes::Volume& v) {
  return v.isSphere ? Vec3(v.sphere.radius, 0, 0) : v.box.halfExtents;
}

std::unique_ptr<btCollisionShape> MakeShape(const shapes::Volume& v) {
  if (v.isSphere) return std::make_unique<btSphereShape>(std::max(v.sphere.radius, 1e-4f));
  return std::make_unique<btBoxShape>(ToBt(glm::max(v.box.halfExtents, Vec3(1e-4f))));
}

btTransform PoseOf(const shapes::Volume& v) {
  if (v.isSphere) return btTransform(btQuaternion::getIdentity(), ToBt(v.sphere.center));
  return btTransform(ToBt(v.box.rotation), ToBt(v.box.center));
}

float VolumeAmount(const shapes::Volume& v) {
  if (v.isSphere) return 4.18879f * v.sphere.radius * v.sphere.radius * v.sphere.radius;
  return 8.0f * v.box.halfExtents.x * v.box.halfExtents.y * v.box.halfExtents.z;
}

template <class P>
void SwapRemove(std::vector<std::unique_ptr<P>>& list, P* p) {
  const std::size_t slot = p->slot;
  if (slot != list.size() - 1) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}

struct LeafCollector : btDbvt::ICollide {
  std::vector<ColliderProxy*>* out;
  void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<ColliderProxy*>(leaf->data)); }
};

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
bool Near(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(ToBt(gravity));
  // Static scenery is re-boxed only when code moves it (UpdateCollider), not every step.
  world_->setForceUpdateAllAabbs(false);
  Run::Current().AddPhaseHook(Phase::Physics, 0, [this] { Tick(); });
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& jp : joints_) DropJoint(*jp);
  for (auto& bp : bodies_)
    if (bp->inWorld) world_->removeRigidBody(bp->body.get());
  for (auto& cp : colliders_) {
    if (cp->object) world_->removeCollisionObject(cp->object.get());
    cp->collider->proxy_ = nullptr;
  }
  for (auto& bp : bodies_) bp->rb->proxy_ = nullptr;
  for (auto& jp : joints_) jp->joint->proxy_ = nullptr;
  tree_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return Run::Current().State<PhysicsWorld>(); }

// Registration ---------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->proxy_) return;
  auto cp = std::make_unique<ColliderProxy>();
  cp->collider = c;
  if (c->contactId_ == 0) c->contactId_ = nextId_++;
  cp->id = c->contactId_;
  cp->slot = colliders_.size();
  cp->volume = c->WorldVolume();
  cp->aabb = shapes::BoundsOf(cp->volume);
  cp->leaf = tree_.insert(VolumeOf(cp->aabb), cp.get());
  ++insertsSinceOptimize_;
  c->proxy_ = cp.get();
  byId_[cp->id] = cp.get();
  colliders_.push_back(std::move(cp));
  structureChanged_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderProxy* cp = c->proxy_;
  if (!cp) return;
  Detach(*cp);
  tree_.remove(cp->leaf);
  if (cp->shape) retired_.push_back(std::move(cp->shape));
  c->proxy_ = nullptr;
  byId_.erase(cp->id);
  SwapRemove(colliders_, cp);
  structureChanged_ = true;
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  if (ColliderProxy* cp = c->proxy_) {
    cp->stamp = 0;
    cp->forceReattach = true;
    structureChanged_ = true;
  }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->proxy_) return;
  auto bp = std::make_unique<BodyProxy>();
  bp->rb = rb;
  bp->slot = bodies_.size();
  bp->motion = std::make_unique<btDefaultMotionState>();
  bp->compound = std::make_unique<btCompoundShape>();
  bp->placeholder = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), bp->motion.get(), bp->placeholder.get());
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  info.m_angularDamping = 0.05f;
  bp->body = std::make_unique<btRigidBody>(info);
  bp->body->setUserPointer(bp.get());
  bp->body->setLinearVelocity(ToBt(rb->pendingVelocity_));
  bp->body->setAngularVelocity(ToBt(rb->pendingAngular_));
  rb->proxy_ = bp.get();
  bodies_.push_back(std::move(bp));
  reattachAll_ = true;
  structureChanged_ = true;
  for (auto& jp : joints_) jp->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyProxy* bp = rb->proxy_;
  if (!bp) return;
  for (auto& jp : joints_)
    if (jp->a == bp || jp->b == bp) DropJoint(*jp);
  for (auto& cp : colliders_)
    if (cp->body == bp) {
      cp->body = nullptr;
      cp->solid = false;
      cp->forceReattach = true;
      cp->stamp = 0;
    }
  if (bp->inWorld) world_->removeRigidBody(bp->body.get());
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
      jp->haveReference = false;
      structureChanged_ = true;
    }
    if (jp->a) jp->a->body->activate(true);
  }
}

// Mirroring transforms ---------------------------------------------------------

BodyProxy* PhysicsWorld::FindBody(const Collider* c) const {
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
    cp.body->dirty = true;
    cp.body = nullptr;
  }
  cp.solid = false;
}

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
  tree_.update(cp.leaf, box);
  const bool shapeDirty = !Near(ShapeSize(cp.volume), cp.shapeSize);
  // Looking the body up costs a cast per component per ancestor; only redo it
  // when the chain of ancestors changed.
  std::uint64_t chain = 1469598103934665603ull;
  for (Transform* t = c->transform(); t; t = t->parent())
    chain = (chain ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
  BodyProxy* body = cp.body;
  if (cp.forceReattach || chain != cp.chainHash) {
    body = FindBody(c);
    cp.chainHash = chain;
  }
  cp.moved = true;
  const bool solid = !c->isTrigger();
  if (cp.forceReattach || shapeDirty || body != cp.body || solid != cp.solid || (!body && solid && !cp.object)) {
    Attach(cp, body, solid, shapeDirty);
    cp.forceReattach = false;
  } else if (cp.object) {
    cp.object->setWorldTransform(PoseOf(cp.volume));
    world_->updateSingleAabb(cp.object.get());
  } else if (cp.body && cp.solid) {
    // Moved against its own body (code turned a child part): rebuild the compound.
    Transform* bt = cp.body->rb->transform();
    const Quat inv = glm::conjugate(bt->rotation());
    const Vec3 center = cp.volume.isSphere ? cp.volume.sphere.center : cp.volume.box.center;
    const Quat rot = cp.volume.isSphere ? Quat(1, 0, 0, 0) : cp.volume.box.rotation;
    if (!Near(inv * (center - bt->position()), cp.posInBody) || !Near(inv * rot, cp.rotInBody)) cp.body->dirty = true;
  }
  cp.stamp = c->transform()->changeStamp();
}

void PhysicsWorld::RebuildBody(BodyProxy& bp) {
  Rigidbody* rb = bp.rb;
  btRigidBody* body = bp.body.get();
  if (bp.inWorld) world_->removeRigidBody(body);
  Transform* t = rb->transform();
  const Vec3 p = t->position();
  const Quat q = t->rotation();
  const Quat inv = glm::conjugate(q);

  float total = 0;
  Vec3 weighted{0, 0, 0};
  for (ColliderProxy* cp : bp.parts) {
    const Vec3 center = cp->volume.isSphere ? cp->volume.sphere.center : cp->volume.box.center;
    const Quat rot = cp->volume.isSphere ? Quat(1, 0, 0, 0) : cp->volume.box.rotation;
    cp->posInBody = inv * (center - p);
    cp->rotInBody = inv * rot;
    const float v = std::max(VolumeAmount(cp->volume), 1e-9f);
    total += v;
    weighted += cp->posInBody * v;
  }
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
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->setAngularFactor(rb->freezeRotation() ? 0.0f : 1.0f);
  body->updateInertiaTensor();

  const btTransform pose(ToBt(q), ToBt(p + q * bp.com));
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  bp.motion->setWorldTransform(pose);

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
  if (bp.inWorld) world_->updateSingleAabb(bp.body.get());
  bp.stamp = t->changeStamp();
}

void PhysicsWorld::DropJoint(JointProxy& jp) {
  if (jp.hinge) {
    world_->removeConstraint(jp.hinge.get());
    jp.hinge.reset();
  }
  jp.a = nullptr;
  jp.b = nullptr;
  jp.dirty = true;
}

void PhysicsWorld::RebuildJoint(JointProxy& jp) {
  DropJoint(jp);
  jp.dirty = false;
  HingeJoint* j = jp.joint;
  Rigidbody* own = j->GetComponent<Rigidbody>();
  if (!own || !own->proxy_ || !own->proxy_->inWorld) return;
  Rigidbody* other = j->connectedBody();
  if (other && (!other->proxy_ || !other->proxy_->inWorld)) return;
  jp.a = own->proxy_;
  jp.b = other ? other->proxy_ : nullptr;

  // Frame on the own body: pivot at the anchor, z along the axis, built in
  // local space so it does not depend on how the body is turned now.
  Transform* t = own->transform();
  const Vec3 axis = glm::length(j->axis()) > 1e-6f ? glm::normalize(j->axis()) : Vec3(1, 0, 0);
  btVector3 z = ToBt(axis);
  btVector3 x;
  btVector3 y;
  btPlaneSpace1(z, x, y);
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  const Vec3 pivotLocal = glm::conjugate(t->rotation()) * (t->TransformPoint(j->anchor()) - t->position());
  const btTransform frameInObject(basis, ToBt(pivotLocal));
  const btTransform comA(btQuaternion::getIdentity(), ToBt(jp.a->com));
  const btTransform frameA = comA.inverse() * frameInObject;

  const btTransform objectA(ToBt(t->rotation()), ToBt(t->position()));
  btTransform objectB = btTransform::getIdentity();
  if (other) objectB = btTransform(ToBt(other->transform()->rotation()), ToBt(other->transform()->position()));
  if (!jp.haveReference || jp.referenceBody != other) {
    jp.frameInConnectedObject = objectB.inverse() * objectA * frameInObject;
    jp.haveReference = true;
    jp.referenceBody = other;
  }
  if (other) {
    const btTransform comB(btQuaternion::getIdentity(), ToBt(jp.b->com));
    const btTransform frameB = comB.inverse() * jp.frameInConnectedObject;
    jp.hinge = std::make_unique<btHingeConstraint>(*jp.a->body, *jp.b->body, frameA, frameB);
  } else {
    jp.hinge = std::make_unique<btHingeConstraint>(*jp.a->body, btTypedConstraint::getFixedBody(), frameA,
                                                   jp.frameInConnectedObject);
  }
  world_->addConstraint(jp.hinge.get(), true);
}

void PhysicsWorld::Sync() {
  if (!structureChanged_ && Transform::LatestChangeStamp() == syncedStamp_) return;
  if (reattachAll_) {
    for (auto& cp : colliders_) {
      cp->stamp = 0;
      cp->forceReattach = true;
    }
    reattachAll_ = false;
  }
  for (auto& cp : colliders_)
    if (cp->stamp != cp->collider->transform()->changeStamp()) UpdateCollider(*cp);
  for (auto& bp : bodies_) {
    if (bp->dirty) RebuildBody(*bp);
    else if (bp->stamp != bp->rb->transform()->changeStamp()) Teleport(*bp);
  }
  for (auto& jp : joints_)
    if (jp->dirty) RebuildJoint(*jp);
  retired_.clear();
  if (insertsSinceOptimize_ > 64) {
    tree_.optimizeTopDown();  // a scene just built: balance the query tree once
    insertsSinceOptimize_ = 0;
  }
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

void PhysicsWorld::ApplyMotors() {
  for (auto& jp : joints_) {
    if (!jp->hinge) continue;
    HingeJoint* j = jp->joint;
    // Body A is the joint's own body: Bullet's motor and angle both measure A
    // turning about the axis against B, the joint's own sense.
    jp->hinge->enableAngularMotor(j->useMotor(), j->motor().targetVelocity * Deg2Rad,
                                  std::max(j->motor().force, 0.0f) * Time::fixedDeltaTime);
    if (j->useLimits()) jp->hinge->setLimit(j->limits().min * Deg2Rad, j->limits().max * Deg2Rad);
    else jp->hinge->setLimit(1.0f, -1.0f);
    if (j->useMotor()) jp->a->body->activate(true);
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
  tree_.optimizeIncremental(1);
  TriggerPass();
}

// Triggers ---------------------------------------------------------------------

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
    scratch_.clear();
    tree_.collideTV(tree_.m_root, VolumeOf(m.aabb), collect);
    const bool mTrigger = m.collider->isTrigger();
    for (ColliderProxy* c : scratch_) {
      if (mTrigger) consider(m, *c);
      else if (c->collider->isTrigger()) consider(*c, m);
    }
  }
  for (auto& cp : colliders_) cp->moved = false;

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

// Queries ----------------------------------------------------------------------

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
  if (!tree_.m_root) return false;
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
  if (float t = EnterBox(tree_.m_root->volume, origin, inv, reach); t >= 0) stack.push_back({tree_.m_root, t});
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
  if (all) std::stable_sort(all->begin(), all->end(), [](auto& x, auto& y) { return x.distance < y.distance; });
  if (any && nearest) *nearest = best;
  return any;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t mask,
                                                   bool hitTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  Sync();
  std::vector<ColliderProxy*>& found = scratch_;
  found.clear();
  LeafCollector collect;
  collect.out = &found;
  tree_.collideTV(tree_.m_root, btDbvtVolume::FromCR(ToBt(center), radius), collect);
  for (ColliderProxy* cp : found) {
    Collider* c = cp->collider;
    if (!((mask >> c->gameObject()->layer()) & 1u)) continue;
    if (!hitTriggers && c->isTrigger()) continue;
    if (shapes::OverlapsSphere(cp->volume, center, radius)) out.push_back(c);
  }
  return out;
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

float PhysicsWorld::HingeAngle(const HingeJoint* j) const {
  if (!j->proxy_ || !j->proxy_->hinge) return 0;
  return j->proxy_->hinge->getHingeAngle() * Rad2Deg;
}

}  // namespace engine
