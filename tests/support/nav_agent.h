#pragma once
// The walker of the navigation tests: an object named "Enemy" at `at` with an
// agent walking 3 m/s.

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"

namespace keyhouse_test {

inline engine::NavMeshAgent* NavAgentAt(engine::Vec3 at) {
  auto* o = engine::GameObject::Create("Enemy");
  o->transform()->setPosition(at);
  auto* a = o->AddComponent<engine::NavMeshAgent>();
  a->setSpeed(3.0f);
  return a;
}

}  // namespace keyhouse_test
