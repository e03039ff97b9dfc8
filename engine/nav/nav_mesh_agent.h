#pragma once
// An object that walks the navigation mesh. Moved once a frame by the crowd in
// scaled game time (the Animation phase, after animators and directors); it
// writes its object's position and turns it to face where it walks.
//
// A destination off the mesh or out of reach is replaced by the nearest point
// the agent can reach. Without a mesh the agent stands still. Moving the
// object's transform in code warps the agent there. Agents made by code in a
// scene that was not baked at its load bake it before their first move.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavWorld;

class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;

  /// Sends the agent towards `target`; false when no mesh point is near it.
  bool SetDestination(const Vec3& target);
  /// The point set last (before it was moved onto the mesh).
  Vec3 destination() const { return destination_; }

  /// A stopped agent halts at once where it is and keeps its destination.
  bool isStopped() const { return isStopped_; }
  void setIsStopped(bool value);
  /// Forgets the destination; the agent stands.
  void ResetPath();
  /// Puts the agent at the mesh point nearest `position`; false when none is near.
  bool Warp(const Vec3& position);

  /// metres per second
  float speed() const { return speed_; }
  void setSpeed(float value);
  /// metres per second squared
  float acceleration() const { return acceleration_; }
  void setAcceleration(float value);
  /// degrees per second of turning towards the walking direction
  float angularSpeed() const { return angularSpeed_; }
  void setAngularSpeed(float value) { angularSpeed_ = value; }
  /// metres short of the destination at which the agent stops
  float stoppingDistance() const { return stoppingDistance_; }
  void setStoppingDistance(float value) { stoppingDistance_ = value; }
  /// metres; also the clearance used with other agents
  float radius() const { return radius_; }
  void setRadius(float value);
  float height() const { return height_; }
  void setHeight(float value);
  /// metres from the mesh surface up to the object's pivot (0: the pivot is at the feet)
  float baseOffset() const { return baseOffset_; }
  void setBaseOffset(float value) { baseOffset_ = value; }
  /// Where the agent stands: its pivot less the base offset.
  Vec3 FeetPosition() const;

  /// Metres left along the path to the (reachable) destination; 0 without one.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  /// Standing on the mesh (false before a bake or without walkable ground).
  bool isOnNavMesh() const;
  /// metres per second, world space
  Vec3 velocity() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  Vec3 destination_{0, 0, 0};
  bool hasDestination_ = false;
  bool isStopped_ = false;
  bool arrived_ = false;
  Vec3 arrivedTarget_{0, 0, 0};  // the reachable end of the path when it stopped short
  bool standing_ = false;        // stopped short of its target and not sent on since
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.3f;
  float height_ = 1.8f;
  float baseOffset_ = 0.0f;
  bool paramsDirty_ = true;
  int crowdIndex_ = -1;
  bool registered_ = false;
  std::uint64_t writtenStamp_ = 0;
};

}  // namespace engine
