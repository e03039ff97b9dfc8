// The catch: measured to where the enemy is heading, then the player frozen
// facing the enemy, and the strike a moment later.

#include "engine/core/log.h"
#include "game/enemy/ai_controller.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/sound_manager.h"
#include "game/level/ui_manager.h"

namespace ravo_games {

void AIController::CaughtThePlayer() {
  if (!NavigationAgent) return;
  const engine::Vec3 toDestination = NavigationAgent->destination() - transform()->position();
  if (glm::dot(toDestination, toDestination) > kCatchDistanceSquared) return;
  engine::Log::Info("Caught");
  CaughtCutScene();
  GameEventManager::Instance()->OnCaugth();
  Stop();
  CanCaught = false;
}

void AIController::CaughtCutScene() {
  // Faces the enemy level: the enemy's pivot stands at its eyes, above the
  // player's feet, and a body tipped back towards it would fall over.
  engine::Vec3 enemyAt = transform()->position();
  enemyAt.y = targetTransform->position().y;
  targetTransform->LookAt(enemyAt, engine::kUp);
  if (auto* playerAnimator = target->GetComponent<engine::Animator>()) playerAnimator->setEnabled(false);
  // A disabled animator runs no abilities, so nothing would silence the
  // player's footsteps under the game-over panel.
  SoundManager::Instance()->StopFootSteps(AudioSourcesNames::PLAYER);
  StartCoroutine(StartAnimationAfter(kStrikeDelay));
}

engine::Routine AIController::StartAnimationAfter(float time) {
  co_await engine::WaitForSeconds{time};
  if (animator) animator->SetBool("Hit", true);
  SoundManager::Instance()->PlayOneShot(AudioSourcesNames::TULVO, SoundClipsNames::HIT);
  UIManager::Instance()->GameOver();
}

}  // namespace ravo_games
