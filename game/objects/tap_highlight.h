#pragma once
// TapHighlight: a gentle, slow glow on the things a tap works on (keys,
// drawers, pillows, box lids) while they are in reach: within kReach metres of
// the main camera and in its plain sight (nothing between the eye and the
// thing, so a key in a shut drawer and a drawer behind a wall stay dark). The
// doors' emission flash is its model; it only adds emission for a while and
// gives each material back its own emission (black for one that had none).
//
// One per scene. The tappable things are gathered once, when the scene's
// objects have tagged themselves; sight is checked a few times a second.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
class Collider;
}

namespace ravo_games {

class TapHighlight : public engine::Component {
 public:
  /// Metres from the eye within which a tappable thing glows.
  static constexpr float kReach = 2.6f;
  /// Seconds between two checks of what is in reach.
  static constexpr float kCheckSeconds = 0.2f;
  /// Seconds of one slow swell of the glow.
  static constexpr float kPulseSeconds = 1.6f;
  /// The glow added at its brightest.
  static constexpr float kGlow = 0.22f;

  /// The things glowing as of the last check (a key, a pillow, a lid, a
  /// drawer as a whole; one taken since reads as null), for anything that
  /// marks them further.
  const std::vector<engine::WeakRef<engine::GameObject>>& lit() const { return lit_; }
  /// Whether `thing` (one of lit(), or a drawer's tagged part) glows now.
  bool IsLit(const engine::GameObject* thing) const;

  void Update() override;

 private:
  static constexpr int kRenderersPerThing = 4;
  struct Thing {
    engine::WeakRef<engine::Collider> collider;
    engine::WeakRef<engine::Transform> owner;  // what sight may meet: a drawer's tray, else the tagged object
    std::array<engine::WeakRef<engine::MeshRenderer>, kRenderersPerThing> renderers;
    std::array<engine::Color, kRenderersPerThing> ownEmission{};  // given back when the glow ends
    bool lit = false;    // its materials carry the glow
    bool reach = false;  // in reach at the last check
  };
  void Gather();
  bool InReach(const Thing& thing, engine::Vec3 eye) const;
  void Glow(Thing& thing, float amount);

  std::vector<Thing> things_;
  std::vector<engine::WeakRef<engine::GameObject>> lit_;
  bool gathered_ = false;
  float checkClock_ = 0;
  float pulse_ = 0;
};

}  // namespace ravo_games
