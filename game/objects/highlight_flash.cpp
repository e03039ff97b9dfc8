/*
 * Flashes an object's second material as a routine that holds the renderer weakly, so the object
 * may be destroyed during the wait.
 */
#include "game/objects/highlight_flash.h"

#include "engine/render/color.h"

namespace ravo_games {

namespace {
engine::Material* Highlight(const engine::WeakRef<engine::MeshRenderer>& renderer) {
  // Index 1 exists only from two materials up; null makes both halves of the flash skip their
  // changes.
  if (!renderer || renderer->sharedMaterials().size() < 2) return nullptr;
  return renderer->materials()[1].get();
}
}  // namespace

engine::Routine FlashHighlight(engine::WeakRef<engine::MeshRenderer> renderer) {
  if (engine::Material* m = Highlight(renderer)) {
    m->setColor(engine::Color(1, 1, 1, 6.0f / 255.0f));
    m->EnableKeyword("_EMISSION");
  }
  co_await engine::WaitForSeconds{kFlashSeconds};
  // Looked up again: the renderer may have gone while the highlight glowed.
  if (engine::Material* m = Highlight(renderer)) {
    m->DisableKeyword("_EMISSION");
    m->setColor(engine::Color(0, 0, 0, 6.0f / 255.0f));
  }
}

}  // namespace ravo_games
