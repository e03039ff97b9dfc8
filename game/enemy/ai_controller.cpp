#include "game/enemy/ai_controller.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "game/framework/game_event_manager.h"
#include "game/objects/hiding_place.h"

namespace ravo_games {

namespace {

// "(x, y, z)" in a buffer on the stack: the hunting enemy says it at every
// re-target, and a line of that length would not fit a short string.
struct PositionText {
  explicit PositionText(const engine::Vec3& p) {
    const int n = std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                                static_cast<double>(p.y), static_cast<double>(p.z));
    length = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof text - 1);
  }
  std::string_view view() const { return {text, length}; }
  char text[96];
  std::size_t length;
};

float DistanceSquared(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

void AIController::Awake() {
  // Doors schedule the parameterless Resume by name.
  RegisterInvokable("Resume", [this] { Resume(); });
  difficulty = ReadDifficulty();
}

void AIController::Start() {
  // Practice: the countdown runs out with nobody sent after the player.
  if (difficulty != Difficulty::Practice) {
    GameEventManager* bus = GameEventManager::Instance();
    bus->onTimeOut.Add(this, &AIController::GoToTarget);
    bus->onTimeOut.Add(this, &AIController::IsTimeOut);
    if (difficulty == Difficulty::Hard) {
      bus->onNoise.Add(this, &AIController::Hear);
      for (HidingPlace* place : engine::FindObjectsOfType<HidingPlace>()) hidingPlaces_.emplace_back(place);
    }
    bus_ = bus;
  }
  postYaw_ = transform()->eulerAngles().y;

  NavigationAgent = GetComponent<engine::NavMeshAgent>();
  if (NavigationAgent) NavigationAgent->SetDestination(transform()->position());

  fow = GetComponent<FieldOfView>();
  animator = GetComponent<engine::Animator>();
  targetTransform = target ? target->transform() : nullptr;
  // Scene data, not a reason to stop the game: without its parts the enemy
  // stands and never catches, and says so once.
  if (!NavigationAgent || !fow || !animator || !targetTransform)
    engine::Log::Error("AIController on " + gameObject()->name() +
                       ": needs a navigation agent, a FieldOfView, an animator and a target");
  if (fow) StartCoroutine(fow->FindVisibelTargetsWithDelay(kSearchInterval));
}

void AIController::OnDestroy() {
  if (GameEventManager* bus = bus_.Get()) {
    bus->onTimeOut.Remove(this, &AIController::IsTimeOut);
    bus->onTimeOut.Remove(this, &AIController::GoToTarget);
    bus->onNoise.Remove(this, &AIController::Hear);
  }
}

void AIController::Update() {
  if (CanCaught && difficulty != Difficulty::Practice && CanSeeThePlayer()) CaughtThePlayer();
  if (difficulty == Difficulty::Hard) {
    HardUpdate();
    return;
  }
  if (_isTimeOut && targetTransform &&
      DistanceSquared(_palyerLastPosition, targetTransform->position()) >= kMovedDistanceSquared)
    GoToTarget();
}

bool AIController::CanSeeThePlayer() const {
  return fow && targetTransform && fow->Sees(targetTransform.Get()) && !PlayerHiding();
}

void AIController::GoToTarget() {
  if (!targetTransform) return;
  const engine::Vec3 position = targetTransform->position();
  if (NavigationAgent) NavigationAgent->SetDestination(position);
  _palyerLastPosition = position;
  engine::Log::Info(PositionText(position).view());
}

void AIController::IsTimeOut() { _isTimeOut = true; }

void AIController::Stop() {
  if (NavigationAgent) NavigationAgent->setIsStopped(true);
}

void AIController::Resume() {
  if (NavigationAgent) NavigationAgent->setIsStopped(false);
}

// The name must match the one registered in Awake.
void AIController::Resume(float time) { Invoke("Resume", time); }

}  // namespace ravo_games
