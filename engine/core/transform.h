#pragma once
// Placement of a scene object: parent, ordered children, local position,
// rotation and scale, and the world placement derived from them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class TransformWatch;

// Aligned to a cache line, so that the groups of fields below fall on lines of
// their own (see the fields).
class alignas(64) Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Hierarchy --------------------------------------------------------------
  Transform* parent() const { return parent_; }
  /// Re-parents this transform. With `worldPositionStays` the world placement is
  /// kept (the local values change); without it the local values are kept.
  /// `nullptr` makes it a root. Re-parenting under a descendant is refused.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Direct child with this name (a "/"-separated path walks down), or nullptr.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Local placement ----------------------------------------------------------
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(QuatFromEuler(degrees)); }

  // World placement ------------------------------------------------------------
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(QuatFromEuler(degrees)); }
  /// World scale, ignoring shear.
  Vec3 lossyScale() const;
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;

  /// Moves by `delta`, in world space or in this transform's own axes.
  void Translate(const Vec3& delta, bool worldSpace = false);
  /// Rotates by Euler degrees, about the local axes or the world axes.
  void Rotate(const Vec3& degrees, bool worldSpace = false);
  void Rotate(const Vec3& axis, float degrees, bool worldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

  /// Changes whenever this transform's world placement may have changed (its own
  /// local values or any ancestor's). Systems that mirror transforms (physics,
  /// rendering) compare it with the stamp they last saw.
  std::uint64_t changeStamp() const { return changeStamp_; }
  /// The newest stamp handed to any transform of the process: when it has not
  /// moved since a mirror last looked, no transform has changed.
  static std::uint64_t LatestChangeStamp();

 private:
  friend class GameObject;
  friend class ObjectWorld;
  friend class TransformWatch;
  void MarkDirty();
  void DetachFromParent();

  // Laid out by what a move touches. A change (MarkDirty, which also runs for
  // every descendant) reads the children and writes the stamp and the flags:
  // they share one cache line, after the matrix's line of its own; working out
  // the matrix reads the flag, the local values and the parent.
  Transform* parent_ = nullptr;
  alignas(64) mutable Mat4 world_{1.0f};
  std::vector<Transform*> children_;
  std::uint64_t changeStamp_ = 1;
  TransformWatch* watch_ = nullptr;  // told when the placement may have changed
  std::uint32_t watchTag_ = 0;
  mutable bool worldDirty_ = true;
  bool watchQueued_ = false;         // on the watch's list of moved transforms
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
