#pragma once
// A chest of drawers. At set-up every child whose name contains "Drawer" or
// "Case" becomes a Drawer with an invisible tap target ("IndicatorPoint0",
// "IndicatorPoint1", ...), and the chest listens for drawer taps on the event
// bus: each tap slides the tapped drawer out or back. Every active chest reacts
// to every drawer tap, its own drawers or not (which is how the drawers of a
// mixed cabinet move).

#include <vector>

#include "engine/core/game_object.h"

namespace ravo_games {

class Drawer;

class DrawersHandler : public engine::Component {
 public:
  /// Local scale of an indicator point, in its drawer's space.
  static constexpr engine::Vec3 kIndicatorScale{0.003f, 0.0004f, 0.001f};
  /// Height of an indicator point over its drawer's collider centre, as a factor.
  static constexpr float kIndicatorHeight = 2.15f;

  void Awake() override;
  /// A chest taken out of a scene stops listening (the bus outlives it then).
  void OnDestroy() override;

  /// The chest's drawers, in child order (for tools and tests).
  const std::vector<engine::WeakRef<engine::Transform>>& Drawers() const { return DrawersTransfom; }

 private:
  void InitDrawer();
  void InitIndicatorPoints();
  void Instance_onDrawerHit(Drawer* drawer);

  std::vector<engine::WeakRef<engine::Transform>> DrawersTransfom;
  engine::WeakRef<engine::Transform> myTransform;
};

}  // namespace ravo_games
