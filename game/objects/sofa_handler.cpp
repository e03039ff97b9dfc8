/*
 * Turns child objects into movable pillows on waking, then animates one of them through two
 * coroutines. Open rotates the pillow itself while its body is kinematic; Close only releases the
 * body to physics and waits. Both find the pillow through ActivePillowIndex and keep CanClick
 * false until they end.
 */
#include "game/objects/sofa_handler.h"

#include <string>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/objects/item_tag.h"
#include "game/objects/stepped_motion.h"

namespace ravo_games {

void SofaHandler::Awake() {
  MyTransform = transform();
  InitPillows();
}

void SofaHandler::InitPillows() {
  Pillows.clear();
  for (engine::Transform* child : MyTransform->children()) {
    engine::GameObject* object = child->gameObject();
    // The match is case-sensitive and on any part of the name: "Pillow_2" is taken, "pillow" is
    // skipped.
    if (object->name().find("Pillow") == std::string::npos) continue;
    Pillow pillow;
    pillow.transform = child;
    pillow.IsClosed = true;
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    pillow.rb = body;
    object->setTag(TagName(ItemTag::Pillow));
    Pillows.push_back(pillow);
    object->AddComponent<engine::BoxCollider>();
  }
}

Pillow* SofaHandler::Active() {
  // With no pillows, index 0 already fails the second test, so callers get null.
  if (ActivePillowIndex < 0 || ActivePillowIndex >= static_cast<std::int32_t>(Pillows.size())) return nullptr;
  return &Pillows[static_cast<std::size_t>(ActivePillowIndex)];
}

// The pillow is looked up again at every step (the list may be rebuilt), and a
// motion whose pillow is gone ends without touching anything.
engine::Routine SofaHandler::Open() {
  if (Pillow* p = Active(); p && p->rb) {
    p->rb->setUseGravity(false);
    p->rb->setIsKinematic(true);
  }
  float elapsed = 0;
  CanClick = false;
  do {
    co_await engine::WaitForSeconds{kMotionStepWait};
    elapsed += engine::Time::deltaTime();
    Pillow* p = Active();
    if (!p || !p->transform) break;
    engine::Vec3 euler = p->transform->localEulerAngles();
    // At a steady 60 frames a second, with one step a frame, each step adds 70 / 60, about 1.17
    // degrees, so some 60 steps make the full lift.
    euler.x += kLiftDegrees * ClampedFrameTime();
    p->transform->setLocalEulerAngles(euler);
  } while (elapsed < kMotionSeconds);
  if (Pillow* p = Active()) p->IsClosed = false;
  CanClick = true;
}

engine::Routine SofaHandler::Close() {
  float elapsed = 0;
  CanClick = false;
  if (Pillow* p = Active(); p && p->rb) {
    p->rb->setUseGravity(true);
    p->rb->setIsKinematic(false);
  }
  while (elapsed < kMotionSeconds) {
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitForSeconds{kMotionStepWait};
  }
  if (Pillow* p = Active()) p->IsClosed = true;
  CanClick = true;
}

}  // namespace ravo_games
