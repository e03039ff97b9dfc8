/*
 * Keeps what game code asks of an agent in fields and passes it on to NavWorld, whose crowd does
 * the walking. Requests made while unregistered wait in those fields until NavWorld has placed the
 * agent. Velocity and path state are read back from the crowd's agent, which is null while this
 * one has no place there.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/nav/nav_world.h"

namespace engine {

// NavWorld holds a plain pointer to each registered agent, so it must be dropped before the object
// goes.
NavMeshAgent::~NavMeshAgent() {
  if (registered_) NavWorld::Get().Remove(this);
}

void NavMeshAgent::OnEnable() { NavWorld::Get().Add(this); }
void NavMeshAgent::OnDisable() { NavWorld::Get().Remove(this); }

bool NavMeshAgent::SetDestination(const Vec3& target) {
  destination_ = target;
  hasDestination_ = true;
  arrived_ = false;
  // Accepted unchecked here; NavWorld sends the agent off once it is registered and a mesh exists.
  if (!registered_) return true;
  return NavWorld::Get().SendTo(this);
}

void NavMeshAgent::setIsStopped(bool value) {
  if (value == isStopped_) return;
  isStopped_ = value;
  if (!registered_) return;
  // isStopped_ is set by now, as both calls derive the top speed from it; Halt also zeroes the
  // velocity.
  if (value) NavWorld::Get().Halt(this);
  else NavWorld::Get().ApplyParams(this);
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  standing_ = false;
  if (registered_) NavWorld::Get().Stand(this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!registered_) {
    transform()->setPosition(position);
    return false;
  }
  auto& world = NavWorld::Get();
  if (!world.Place(this, position - Vec3(0, baseOffset_, 0))) return false;
  // Place takes the agent out of the crowd and adds it afresh, which loses its target.
  if (hasDestination_) world.SendTo(this);
  return true;
}

void NavMeshAgent::setSpeed(float value) {
  speed_ = std::max(value, 0.0f);
  // NavWorld's Update hands the change to the crowd before the next move.
  paramsDirty_ = true;
}
void NavMeshAgent::setAcceleration(float value) {
  acceleration_ = std::max(value, 0.0f);
  paramsDirty_ = true;
}
void NavMeshAgent::setRadius(float value) {
  radius_ = std::max(value, 0.01f);
  paramsDirty_ = true;
}
void NavMeshAgent::setHeight(float value) {
  height_ = std::max(value, 0.01f);
  paramsDirty_ = true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  const dtCrowdAgent* ag = registered_ ? NavWorld::Get().CrowdAgent(this) : nullptr;
  if (!ag) return 0;
  // Stopping short swaps the move target for a zero velocity, so the distance left is measured to
  // arrivedTarget_ instead.
  if (arrived_ || ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    const Vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
    return arrived_ ? glm::length(arrivedTarget_ - p) : 0.0f;
  }
  Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
  float total = 0;
  bool reachedEnd = false;
  // Sums the legs from corner to corner: 3 m and then 4 m give 7, and a target 5 m past a last
  // corner that is not the path's end makes 12.
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c(ag->cornerVerts[3 * i], ag->cornerVerts[3 * i + 1], ag->cornerVerts[3 * i + 2]);
    total += glm::length(c - at);
    at = c;
    if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
  }
  // Beyond the corners the crowd looks ahead to, count the straight line.
  if (!reachedEnd) total += glm::length(Vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]) - at);
  return total;
}

Vec3 NavMeshAgent::FeetPosition() const { return transform()->position() - Vec3(0, baseOffset_, 0); }

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = registered_ ? NavWorld::Get().CrowdAgent(this) : nullptr;
  return ag && hasDestination_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// While this is true, NavWorld's Update puts off its stopping-distance check.
bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = registered_ ? NavWorld::Get().CrowdAgent(this) : nullptr;
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavMeshAgent::isOnNavMesh() const { return registered_ && NavWorld::Get().CrowdAgent(this) != nullptr; }

Vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = registered_ ? NavWorld::Get().CrowdAgent(this) : nullptr;
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0, 0, 0);
}

}  // namespace engine
