/*
 * Each late update polls the enemy's catch flag; once it drops, the main camera eases from its
 * rotation at that moment onto the face, until the player's animator is enabled again, which ends
 * the framing for good.
 */
#include "game/enemy/catch_framing.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/enemy/ai_controller.h"

namespace ravo_games {

void CatchFraming::Start() { ai_ = GetComponent<AIController>(); }

void CatchFraming::LateUpdate() {
  const AIController* ai = ai_.Get();
  if (done_ || !ai || ai->CanCaught) return;
  const engine::GameObject* player = ai->target.Get();
  const engine::Animator* moves = player ? player->GetComponent<engine::Animator>() : nullptr;
  if (framing_ && (!moves || moves->enabled())) {
    done_ = true;  // the player moves again: the view is theirs
    return;
  }
  if (!framing_) {
    const engine::Camera* eyes = engine::Camera::main();
    // Nothing is latched before this return, so a missing camera or face is tried again next
    // frame.
    if (!eyes || !face || (moves && moves->enabled())) return;
    view_ = eyes->transform();
    from_ = view_->rotation();
    framing_ = true;
  }
  engine::Transform* view = view_.Get();
  if (!view || !face) return;
  const engine::Vec3 to = face->position() - view->position();
  if (glm::dot(to, to) < 1e-6f) return;
  elapsed_ += engine::Time::deltaTime();
  const float t = std::clamp(elapsed_ / kFrameSeconds, 0.0f, 1.0f);
  // Smoothstep: 0.05 s in, t is 0.25 and the view has turned about 16% of the way from the fixed
  // from_.
  const float eased = t * t * (3 - 2 * t);
  view->setRotation(glm::slerp(from_, engine::LookRotation(glm::normalize(to)), eased));
}

}  // namespace ravo_games
