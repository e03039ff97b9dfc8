#pragma once
// CatchFraming: the catch seen. From the moment the enemy has caught the
// player (the player turned to face it and frozen) the view lifts and turns
// onto the enemy's face within kFrameSeconds, before the strike and the
// game-over panel, and holds it there. It gives the view back as soon as the
// player can move again (a continue): the player's own look takes over.
//
// Beside the AIController on the enemy; `face` is the part to frame (its head).

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace ravo_games {

class AIController;

class CatchFraming : public engine::Component {
 public:
  /// Seconds the view takes to settle on the face (within the strike's delay).
  static constexpr float kFrameSeconds = 0.2f;

  engine::WeakRef<engine::Transform> face;  ///< editor setting: the enemy's head

  /// The view is on the face now (or on its way).
  bool framing() const { return framing_; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::WeakRef<AIController> ai_;
  engine::WeakRef<engine::Transform> view_;
  engine::Quat from_{1, 0, 0, 0};
  float elapsed_ = 0;
  bool framing_ = false;
  bool done_ = false;
};

}  // namespace ravo_games
