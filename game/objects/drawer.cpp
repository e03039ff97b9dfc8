/*
 * Moves one drawer with a single routine, Slide, which Open and Close call with opposite signs.
 * Init must have recorded the rest position first, since closing ends there, and IsClosed flips
 * only after the last step.
 */
#include "game/objects/drawer.h"

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "game/objects/highlight_flash.h"
#include "game/objects/item_tag.h"
#include "game/objects/stepped_motion.h"

namespace ravo_games {

void Drawer::Init() {
  MyTransform = transform();
  if (transform()->childCount() == 0) return;
  Handle = transform()->GetChild(0)->gameObject();
  Handle->setTag(TagName(ItemTag::Drawer));
  // A speed set before Init, such as the mixed cabinet's, is kept.
  if (OpenDistance == 0) OpenDistance = kDefaultOpenDistance;
  initPosition = transform()->localPosition();
}

engine::Routine Drawer::FlashAnimation() { return FlashHighlight(GetComponent<engine::MeshRenderer>()); }

engine::Routine Drawer::Open() { return Slide(-1.0f, kOpenSeconds); }

engine::Routine Drawer::Close() { return Slide(1.0f, kCloseSeconds); }

// Runs on the chest, so the drawer may be gone at a wake-up.
engine::Routine Drawer::Slide(float direction, float seconds) {
  engine::WeakRef<Drawer> self = this;
  StartCoroutine(FlashAnimation());
  float elapsed = 0;
  do {
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitForSeconds{kMotionStepWait};
    if (!self || !self->MyTransform) co_return;
    // With OpenDistance 0.3 and a clamped frame time of 0.02, one opening step moves the drawer by
    // 0.006 towards -z.
    self->MyTransform->setLocalPosition(self->MyTransform->localPosition() +
                                        engine::Vec3(0, 0, direction * self->OpenDistance * ClampedFrameTime()));
  } while (elapsed < seconds);
  const bool closing = direction > 0;
  // The steps back seldom add up to exactly the way out; the snap keeps that difference from
  // growing with each use.
  if (closing) self->MyTransform->setLocalPosition(self->initPosition);
  self->IsClosed = closing;
}

}  // namespace ravo_games
