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
  if (OpenDistance == 0) OpenDistance = kDefaultOpenDistance;
  initPosition = transform()->localPosition();
}

engine::Routine Drawer::FlashAnimation() { return FlashHighlight(GetComponent<engine::MeshRenderer>()); }

// The routines run on the chest, so the drawer may be gone at a wake-up.
engine::Routine Drawer::Open() {
  engine::WeakRef<Drawer> self = this;
  StartCoroutine(FlashAnimation());
  float elapsed = 0;
  do {
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitForSeconds{kMotionStepWait};
    if (!self || !self->MyTransform) co_return;
    self->MyTransform->setLocalPosition(self->MyTransform->localPosition() +
                                        engine::Vec3(0, 0, -self->OpenDistance * ClampedFrameTime()));
  } while (elapsed < kOpenSeconds);
  self->IsClosed = false;
}

engine::Routine Drawer::Close() {
  engine::WeakRef<Drawer> self = this;
  StartCoroutine(FlashAnimation());
  float elapsed = 0;
  do {
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitForSeconds{kMotionStepWait};
    if (!self || !self->MyTransform) co_return;
    self->MyTransform->setLocalPosition(self->MyTransform->localPosition() +
                                        engine::Vec3(0, 0, self->OpenDistance * ClampedFrameTime()));
  } while (elapsed < kCloseSeconds);
  self->MyTransform->setLocalPosition(self->initPosition);
  self->IsClosed = true;
}

}  // namespace ravo_games
