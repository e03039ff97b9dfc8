/*
 * Reports the obstacle's life to the run's NavWorld: known from Awake, blocking between enable and
 * disable, forgotten at destruction.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include "engine/nav/nav_world.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
  if (known_) NavWorld::Get().Forget(this);
}

void NavMeshObstacle::Awake() { NavWorld::Get().Know(this); }

void NavMeshObstacle::OnEnable() { NavWorld::Get().SetBlocking(this, true); }

void NavMeshObstacle::OnDisable() {
  if (known_) NavWorld::Get().SetBlocking(this, false);
}

}  // namespace engine
