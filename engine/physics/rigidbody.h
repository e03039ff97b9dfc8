#pragma once
// A simulated body. Its solid colliders (on its object and on descendants
// without a body of their own) make its shape; its centre of mass is the
// volume-weighted centre of those shapes.
//
// Dynamic bodies (isKinematic false) fall with gravity, collide and write
// their placement back to the transform after each physics step. Kinematic
// bodies move only when code moves them and push dynamic ones out of the way.
// Moving the transform of any body in code moves the body (a teleport for a
// dynamic one; its velocity is kept).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct BodyProxy;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool value);
  /// kilograms [Limit: > 0] Values at or below 0 are taken as 0.0001.
  float mass() const { return mass_; }
  void setMass(float value);
  /// Keeps the body upright: collisions and joints do not turn it.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool value);

  /// metres per second, world space (0 for a kinematic body).
  Vec3 velocity() const;
  void setVelocity(const Vec3& value);
  /// radians per second about each world axis (0 for a kinematic body).
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& value);

  /// World position of the body's object.
  Vec3 position() const;
  /// Places the body (and its object) at once.
  void setPosition(const Vec3& value);
  Quat rotation() const;
  void setRotation(const Quat& value);
  /// Moves the body to `value`; a kinematic body sweeps there during the next
  /// step, pushing dynamic bodies in its way.
  void MovePosition(const Vec3& value);
  void MoveRotation(const Quat& value);

  /// Wakes a resting body (code that changes forces or joints does this itself).
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  bool freezeRotation_ = false;
  Vec3 pendingVelocity_{0, 0, 0};
  Vec3 pendingAngular_{0, 0, 0};
  BodyProxy* proxy_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
