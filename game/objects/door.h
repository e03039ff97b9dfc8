#pragma once
// A hinged leaf: room doors, exit doors, closet leaves, cabinet doors. A swing
// turns the leaf by about 90° over 1 s of frame time about one of its local
// axes (open-loop: slightly more than 90°, never snapped); IsClosed flips, and
// CanClick comes back, only when the swing ends. Every swing reports its start
// and end with onClosetBtnClicked(false / true, index).
//
// How it is operated depends on its settings:
//   UseRaycast set                   tapped on its handle (UseHandle) or its body;
//                                    flashes material 1 of its renderer on every swing;
//   UseRaycast clear, IsSingle set   two flat door-way volumes (TriggerColliderPos and
//                                    its mirror) show the interface's door button;
//   IsSingle clear                   a closet leaf, worked from the closet panel.
// Open and Close check nothing: callers look at IsClosed and CanClick first.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/objects/door_enums.h"

namespace ravo_games {

class Door : public engine::Component {
 public:
  /// Degrees a swing turns per second of frame time.
  static constexpr float kSwingDegrees = 90.0f;
  /// Seconds of frame time a swing lasts.
  static constexpr float kSwingSeconds = 1.0f;
  /// Degrees of each turn of a shake, and seconds between the turns.
  static constexpr float kShakeDegrees = 0.75f;
  static constexpr float kShakeStepSeconds = 0.1f;
  /// Size of a door-way volume (width, height, depth), local units.
  static constexpr engine::Vec3 kTriggerSize{2.0f, 0.1f, 1.8f};

  bool IsClosed = true;      ///< changes only at the end of a swing
  bool UseRaycast = false;   ///< tapped, not worked from the door button
  bool CanClick = false;     ///< true once set up; false while it swings
  DoorDir doorDir = DoorDir::Right;
  bool IsSingle = true;      ///< a free-standing door (cleared for closet leaves)
  bool NeedKey = true;       ///< opening needs the level's keys (read by the callers)
  bool UseHandle = true;     ///< with UseRaycast: the handle is the tap target
  std::int32_t index = 0;    ///< sent with onClosetBtnClicked: the leaf's closet button
  /// Offset of the door-way volumes in the door's local space; one component mirrored.
  engine::Vec3 TriggerColliderPos{0, 0, 0};
  RotationAxe rotationAxe = RotationAxe::Y;
  RotationAxe TriggerColliderPosAxe = RotationAxe::Z;
  RotationAxe ShakeAxe = RotationAxe::Z;

  void Awake() override;

  /// Starts the opening swing on the door.
  void Open();
  /// Starts the closing swing on the door.
  void Close();
  /// The opening swing, not started.
  engine::Routine OpenCoro();
  /// The closing swing, not started.
  engine::Routine CloseCoro();
  /// The locked-door shake (0.3 s, net turn zero), not started: the caller owns it.
  engine::Routine Shake();
  /// Builds one door-way volume; `z` is +1 (the inside volume) or -1.
  void CreateDoorTrigger(float z);

  /// True while a shake runs.
  bool IsShaking() const { return isShake; }
  /// The handle found at set-up (tapped doors), or null.
  engine::GameObject* Handle() const { return DoorHandle.Get(); }

 private:
  void RotateEuler(float openAngle);
  void HandleTrigersStatue(bool statue);
  engine::Routine FlashAnimation();

  bool isShake = true;
  engine::WeakRef<engine::Transform> MyTransform;
  engine::WeakRef<engine::GameObject> DoorHandle;
};

}  // namespace ravo_games
