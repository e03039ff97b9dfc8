// Hinge constraints: set-up from the joint's settings, and the motor and
// limits handed to Bullet before each step.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {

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

float PhysicsWorld::HingeAngle(const HingeJoint* j) const {
  if (!j->proxy_ || !j->proxy_->hinge) return 0;
  return j->proxy_->hinge->getHingeAngle() * Rad2Deg;
}

}  // namespace engine
