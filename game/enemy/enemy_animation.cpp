#include "game/enemy/enemy_animation.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"

namespace ravo_games {

namespace {

constexpr float kStrideSeconds = 0.9f;  // one left-right cycle of the walk
constexpr float kSwingDegrees = 28;
constexpr float kBobMetres = 0.06f;
constexpr float kStrikeDegrees = 150;

engine::Transform* Part(engine::Animator& animator, const char* name) {
  return animator.transform()->Find(name);
}

// Arms swing opposite each other about the shoulders; 0 stands them straight.
void PoseArms(engine::Animator& animator, float left, float right) {
  if (auto* arm = Part(animator, "Body/Arm L")) arm->setLocalEulerAngles({left, 0, 0});
  if (auto* arm = Part(animator, "Body/Arm R")) arm->setLocalEulerAngles({right, 0, 0});
}

// "Body" stands at the feet, below the pivot by the agent's base offset.
void SetBob(engine::Animator& animator, float lift) {
  if (auto* body = Part(animator, "Body")) {
    const auto* agent = animator.gameObject()->GetComponent<engine::NavMeshAgent>();
    engine::Vec3 p = body->localPosition();
    p.y = lift - (agent ? agent->baseOffset() : 0.0f);
    body->setLocalPosition(p);
  }
}

// Idle and Walk both watch the agent: walking is the agent's speed, not a flag
// that the controller would have to keep in step.
class FollowAgentSpeed : public engine::StateBehaviour {
 public:
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    const auto* agent = animator.gameObject()->GetComponent<engine::NavMeshAgent>();
    const bool walking = agent && !agent->isStopped() && glm::length(agent->velocity()) > kEnemyWalkSpeed;
    animator.SetBool("Walk", walking);
  }
};

class Stand : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    PoseArms(animator, 0, 0);
    SetBob(animator, 0);
  }
};

class Stride : public engine::StateBehaviour {
 public:
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo info, int) override {
    const float phase = 2 * engine::Pi * info.normalizedTime;
    const float swing = kSwingDegrees * std::sin(phase);
    PoseArms(animator, swing, -swing);
    SetBob(animator, kBobMetres * std::fabs(std::sin(phase)));
  }
  void OnStateExit(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    PoseArms(animator, 0, 0);
    SetBob(animator, 0);
  }
};

// Both arms rise in front over the first half of the clip and stay raised.
class Strike : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo, int) override { SetBob(animator, 0); }
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo info, int) override {
    const float t = std::fmin(info.normalizedTime * 2, 1.0f);
    PoseArms(animator, -kStrikeDegrees * t, -kStrikeDegrees * t);
  }
};

}  // namespace

std::shared_ptr<engine::AnimatorController> EnemyAnimatorController() {
  auto c = std::make_shared<engine::AnimatorController>("Enemy");
  c->AddParameter("Walk");
  c->AddParameter("Hit");
  c->AddState("Idle", 2.0f, true);
  c->AddState("Walk", kStrideSeconds, true);
  c->AddState("Hit", 0.6f, false);
  c->AddTransition("Idle", "Walk", {{"Walk", true}});
  c->AddTransition("Walk", "Idle", {{"Walk", false}});
  c->AddAnyStateTransition("Hit", {{"Hit", true}});
  auto follow = std::make_shared<FollowAgentSpeed>();
  c->AddBehaviour("Idle", follow);
  c->AddBehaviour("Walk", follow);
  c->AddBehaviour("Idle", std::make_shared<Stand>());
  c->AddBehaviour("Walk", std::make_shared<Stride>());
  c->AddBehaviour("Hit", std::make_shared<Strike>());
  return c;
}

}  // namespace ravo_games
