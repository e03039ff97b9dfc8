#pragma once
// One entry of a mixed cabinet: a drawer or a door, and its state at start.

#include "engine/core/game_object.h"
#include "game/objects/item_tag.h"

namespace ravo_games {

struct Part {
  /// The part's state at start (a part that starts open is placed open by the scene).
  bool iSClosed = true;
  /// Drawer and Door are acted on; other kinds are skipped.
  ItemTag PartType = ItemTag::Drawer;
  engine::WeakRef<engine::GameObject> gameObject;
};

}  // namespace ravo_games
