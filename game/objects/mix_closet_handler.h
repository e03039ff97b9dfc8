#pragma once
// A mixed cabinet: its parts become tappable Drawers (sliding 0.175 a second)
// and Doors (tapped on their handle). A part whose object is missing ends the
// set-up: the parts after it get nothing. Its drawers move only while some
// chest of drawers is active in the scene (the chests start drawer motions).

#include <vector>

#include "engine/core/game_object.h"
#include "game/objects/part.h"

namespace ravo_games {

class MixClosetHandler : public engine::Component {
 public:
  /// Slide speed of a cabinet drawer, local units per second.
  static constexpr float kDrawerOpenDistance = 0.175f;

  std::vector<Part> Parts;  ///< editor setting, processed in list order

  void Awake() override { Init(); }

 private:
  void Init();
};

}  // namespace ravo_games
