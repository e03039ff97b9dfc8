/*
 * Overwrites the opening speed of the drawers under its object once, when the scene starts.
 */
#include "scenes/prefabs/drawer_speed.h"

#include "engine/core/game_object.h"
#include "game/objects/drawer.h"

namespace scenes {

void DrawerSpeed::Start() {
  for (auto* drawer : gameObject()->GetComponentsInChildren<ravo_games::Drawer>(true)) drawer->OpenDistance = openDistance;
}

}  // namespace scenes
