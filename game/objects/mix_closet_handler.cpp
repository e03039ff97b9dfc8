/*
 * Gives each listed drawer or door part its component, in list order, with a batch of its own so
 * that the settings are in place before the component sets itself up.
 */
#include "game/objects/mix_closet_handler.h"

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "game/objects/door.h"
#include "game/objects/drawer.h"

namespace ravo_games {

void MixClosetHandler::Init() {
  for (const Part& part : Parts) {
    // Tested before the object, so an entry of another kind without an object is passed over and
    // does not end the set-up.
    if (part.PartType != ItemTag::Drawer && part.PartType != ItemTag::Door) continue;
    if (!part.gameObject) {
      engine::Log::Warning("MixClosetHandler: " + gameObject()->name() + " has a part without its object");
      return;
    }
    // The parts set themselves up as they are added: the settings go in through the batch.
    engine::Construction batch;
    if (part.PartType == ItemTag::Drawer) {
      auto* drawer = part.gameObject->AddComponent<Drawer>();
      // Being non-zero, this keeps Drawer::Init from putting in its default of 0.3.
      drawer->OpenDistance = kDrawerOpenDistance;
      drawer->IsClosed = part.iSClosed;
    } else {
      auto* door = part.gameObject->AddComponent<Door>();
      door->IsSingle = true;
      door->UseRaycast = true;
      door->IsClosed = part.iSClosed;
    }
  }
}

}  // namespace ravo_games
