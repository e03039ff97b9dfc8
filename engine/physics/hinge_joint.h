#pragma once
// A hinge between the Rigidbody on this object and a connected body (or the
// fixed world): the body may only turn about `axis` through `anchor`.
// Angles are measured from the pose the two had when the joint was set up;
// a positive angle is a positive (right-hand rule) turn about the axis.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"

namespace engine {

class Rigidbody;
struct JointProxy;
class PhysicsWorld;

struct JointMotor {
  float targetVelocity = 0;  ///< degrees per second about the axis
  float force = 0;           ///< newton-metres: the most torque the motor may use
};

struct JointLimits {
  float min = 0;  ///< degrees
  float max = 0;  ///< degrees
};

class HingeJoint : public Component {
 public:
  ~HingeJoint() override;

  /// Pivot in this object's local space.
  const Vec3& anchor() const { return anchor_; }
  void setAnchor(const Vec3& value);
  /// Turning axis in this object's local space.
  const Vec3& axis() const { return axis_; }
  void setAxis(const Vec3& value);
  /// The other body, or nullptr for the fixed world.
  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void setConnectedBody(Rigidbody* body);

  bool useMotor() const { return useMotor_; }
  /// Switching the motor wakes the body.
  void setUseMotor(bool value);
  const JointMotor& motor() const { return motor_; }
  void setMotor(const JointMotor& value);

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool value);
  const JointLimits& limits() const { return limits_; }
  void setLimits(const JointLimits& value);

  /// degrees, 0 before the joint is in the simulation.
  float angle() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged(bool rebuild);
  Vec3 anchor_{0, 0, 0};
  Vec3 axis_{1, 0, 0};
  WeakRef<Rigidbody> connectedBody_;
  bool useMotor_ = false;
  JointMotor motor_;
  bool useLimits_ = false;
  JointLimits limits_;
  JointProxy* proxy_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
