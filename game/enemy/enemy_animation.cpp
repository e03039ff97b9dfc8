#include "game/enemy/enemy_animation.h"

#include <cmath>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"

namespace ravo_games {

namespace {

constexpr float kStrideSeconds = 0.9f;  // one left-right cycle of the walk
constexpr float kSwingDegrees = 28;
constexpr float kBobMetres = 0.06f;
constexpr float kStrikeDegrees = 150;
constexpr float kIdleDriftDegrees = 5;
constexpr float kBreathMetres = 0.015f;
constexpr float kTwitchDegrees = 22;

struct BodyParts {
  engine::Transform* body = nullptr;
  engine::Transform* head = nullptr;
  engine::Transform* armL = nullptr;
  engine::Transform* armR = nullptr;
  const engine::NavMeshAgent* agent = nullptr;
};

// The parts the states move, found by name once and kept, since the states run
// every frame. A part that is missing (or gone) is looked for again at the next use.
class BodyPartCache {
 public:
  BodyParts Of(engine::Animator& animator) {
    engine::GameObject* owner = animator.gameObject();
    if (!(owner_ == owner && body_ && head_ && armL_ && armR_ && agent_)) {
      owner_ = owner;
      engine::Transform* root = animator.transform();
      body_ = root->Find("Body");
      head_ = root->Find("Body/Head");
      armL_ = root->Find("Body/Arm L");
      armR_ = root->Find("Body/Arm R");
      agent_ = owner->GetComponent<engine::NavMeshAgent>();
    }
    return {body_.Get(), head_.Get(), armL_.Get(), armR_.Get(), agent_.Get()};
  }

 private:
  engine::WeakRef<engine::GameObject> owner_;
  engine::WeakRef<engine::Transform> body_, head_, armL_, armR_;
  engine::WeakRef<engine::NavMeshAgent> agent_;
};

using SharedParts = std::shared_ptr<BodyPartCache>;

// Arms swing opposite each other about the shoulders; 0 stands them straight.
void PoseArms(const BodyParts& parts, float left, float right) {
  if (parts.armL) parts.armL->setLocalEulerAngles({left, 0, 0});
  if (parts.armR) parts.armR->setLocalEulerAngles({right, 0, 0});
}

// "Body" stands at the feet, below the pivot by the agent's base offset.
void SetBob(const BodyParts& parts, float lift) {
  if (parts.body) {
    engine::Vec3 p = parts.body->localPosition();
    p.y = lift - (parts.agent ? parts.agent->baseOffset() : 0.0f);
    parts.body->setLocalPosition(p);
  }
}

// The head tilts to a side (z) and nods (x), in degrees.
void TiltHead(const BodyParts& parts, float nod, float tilt) {
  if (parts.head) parts.head->setLocalEulerAngles({nod, 0, tilt});
}

void StandStraight(const BodyParts& parts) {
  PoseArms(parts, 0, 0);
  SetBob(parts, 0);
  TiltHead(parts, 0, 0);
}

// A state behaviour of one enemy's controller, moving the parts that the
// controller's behaviours find together.
class PartsBehaviour : public engine::StateBehaviour {
 public:
  explicit PartsBehaviour(SharedParts parts) : parts_(std::move(parts)) {}

 protected:
  BodyParts PartsOf(engine::Animator& animator) { return parts_->Of(animator); }

 private:
  SharedParts parts_;
};

// Idle and Walk both watch the agent: walking is the agent's speed, not a flag
// that the controller would have to keep in step.
class FollowAgentSpeed : public PartsBehaviour {
 public:
  using PartsBehaviour::PartsBehaviour;
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    const auto* agent = PartsOf(animator).agent;
    const bool walking = agent && !agent->isStopped() && glm::length(agent->velocity()) > kEnemyWalkSpeed;
    animator.SetBool("Walk", walking);
  }
};

// At its post it is never quite still: the long arms drift, the shoulders
// rise with each slow breath, and now and then the head jerks to one side.
class Stand : public PartsBehaviour {
 public:
  using PartsBehaviour::PartsBehaviour;
  void OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    StandStraight(PartsOf(animator));
  }
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo info, int) override {
    const float t = info.normalizedTime - std::floor(info.normalizedTime);
    const float breath = std::sin(2 * engine::Pi * t);
    const BodyParts parts = PartsOf(animator);
    PoseArms(parts, kIdleDriftDegrees * breath, kIdleDriftDegrees * 0.7f * breath);
    SetBob(parts, -kBreathMetres * (0.5f - 0.5f * breath));  // it sags as it breathes out
    // The twitch: a quick turn over a tenth of the cycle, then back.
    const float twitch = t > 0.62f && t < 0.72f ? std::sin(engine::Pi * (t - 0.62f) / 0.1f) : 0.0f;
    TiltHead(parts, 8.0f, kTwitchDegrees * twitch);
  }
};

class Stride : public PartsBehaviour {
 public:
  using PartsBehaviour::PartsBehaviour;
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo info, int) override {
    const float phase = 2 * engine::Pi * info.normalizedTime;
    const float swing = kSwingDegrees * std::sin(phase);
    const BodyParts parts = PartsOf(animator);
    PoseArms(parts, swing, -swing);
    SetBob(parts, kBobMetres * std::fabs(std::sin(phase)));
    TiltHead(parts, 14.0f + 4.0f * std::sin(2 * phase), 5.0f * std::sin(phase));  // head low, leading
  }
  void OnStateExit(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    StandStraight(PartsOf(animator));
  }
};

// Both arms rise in front over the first half of the clip and stay raised.
class Strike : public PartsBehaviour {
 public:
  using PartsBehaviour::PartsBehaviour;
  void OnStateEnter(engine::Animator& animator, engine::AnimatorStateInfo, int) override {
    SetBob(PartsOf(animator), 0);
  }
  void OnStateUpdate(engine::Animator& animator, engine::AnimatorStateInfo info, int) override {
    const float t = std::fmin(info.normalizedTime * 2, 1.0f);
    const BodyParts parts = PartsOf(animator);
    PoseArms(parts, -kStrikeDegrees * t, -kStrikeDegrees * t);
    TiltHead(parts, -12.0f * t, 0);  // the head rears back as the arms come up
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
  auto parts = std::make_shared<BodyPartCache>();
  auto follow = std::make_shared<FollowAgentSpeed>(parts);
  c->AddBehaviour("Idle", follow);
  c->AddBehaviour("Walk", follow);
  c->AddBehaviour("Idle", std::make_shared<Stand>(parts));
  c->AddBehaviour("Walk", std::make_shared<Stride>(parts));
  c->AddBehaviour("Hit", std::make_shared<Strike>(parts));
  return c;
}

}  // namespace ravo_games
