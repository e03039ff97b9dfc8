#pragma once
// One sliding drawer. It slides along the z axis of its parent's space: out
// towards -z, back towards +z, each slide about 0.1 s of frame time with a
// short highlight (material 1 of the drawer's own renderer). Chests start the
// motions (DrawersHandler); nothing stops a second motion while one runs.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace ravo_games {

class Drawer : public engine::Component {
 public:
  /// Distance set up when OpenDistance is still 0 (local units per second).
  static constexpr float kDefaultOpenDistance = 0.3f;
  /// Seconds of frame time an opening slide runs.
  static constexpr float kOpenSeconds = 0.1f;
  /// Seconds of frame time a closing slide runs before it snaps to the rest position.
  static constexpr float kCloseSeconds = 0.09f;

  /// Closed or open; changes only when a motion ends.
  bool IsClosed = true;
  /// Editor setting; not read.
  std::int32_t Id = 0;
  /// Speed of the slide, local units per second; 0 at set-up becomes kDefaultOpenDistance.
  float OpenDistance = 0;

  void Awake() override { Init(); }

  /// The opening routine, not started.
  engine::Routine Open();
  /// The closing routine, not started; it ends at the rest position exactly.
  engine::Routine Close();
  /// Set-up: caches the transform; with a first child, tags it "Drawer", settles
  /// OpenDistance and records the rest position. A drawer without children stops
  /// after caching the transform.
  void Init();

  /// The rest (closed) position recorded at set-up.
  const engine::Vec3& RestPosition() const { return initPosition; }

 private:
  engine::Routine FlashAnimation();
  /// One slide along z (`direction` -1 out, +1 back) for `seconds` of frame time;
  /// the way back ends at the rest position.
  engine::Routine Slide(float direction, float seconds);

  engine::WeakRef<engine::Transform> MyTransform;
  engine::WeakRef<engine::GameObject> Handle;
  engine::Vec3 initPosition{0, 0, 0};
};

}  // namespace ravo_games
