#pragma once
// What the player carries: a reference to the shared key counter.

#include <memory>

#include "engine/core/component.h"
#include "game/level/key.h"

namespace ravo_games {

class Inventory : public engine::Component {
 public:
  /// The shared key counter (editor setting); shared with whoever keeps it across scene loads.
  std::shared_ptr<Key> key;
};

}  // namespace ravo_games
