/*
 * Holds a hinge's settings and passes changes on to the physics world, which owns the constraint.
 * Anchor, axis and connected body shape the constraint's frames, so their setters ask for a
 * rebuild; motor and limits are reapplied by ApplyMotors and need none. Without proxy_ a setter
 * only stores its value.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

HingeJoint::~HingeJoint() {
  if (proxy_) PhysicsWorld::Get().RemoveJoint(this);
}

void HingeJoint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }
void HingeJoint::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }

void HingeJoint::SettingsChanged(bool rebuild) {
  if (proxy_) PhysicsWorld::Get().JointChanged(this, rebuild);
}

void HingeJoint::setAnchor(const Vec3& value) {
  anchor_ = value;
  SettingsChanged(true);
}

void HingeJoint::setAxis(const Vec3& value) {
  axis_ = value;
  SettingsChanged(true);
}

void HingeJoint::setConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  SettingsChanged(true);
}

void HingeJoint::setUseMotor(bool value) {
  useMotor_ = value;
  SettingsChanged(false);
}

void HingeJoint::setMotor(const JointMotor& value) {
  motor_ = value;
  SettingsChanged(false);
}

void HingeJoint::setUseLimits(bool value) {
  useLimits_ = value;
  SettingsChanged(false);
}

void HingeJoint::setLimits(const JointLimits& value) {
  limits_ = value;
  SettingsChanged(false);
}

// Also 0 while registered without a constraint, for instance when the object has no Rigidbody.
float HingeJoint::angle() const { return proxy_ ? PhysicsWorld::Get().HingeAngle(this) : 0.0f; }

}  // namespace engine
